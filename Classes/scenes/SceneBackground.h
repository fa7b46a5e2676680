#pragma once

namespace engine {
class Sprite;
}

// The picture behind the full-screen scenes: "res/<art folder>/bg.png" stretched over the visible area.
class SceneBackground {
public:
    // Centred in a layer that covers the visible area; nothing when the picture cannot be read (logged).
    static engine::Sprite* create();
};
