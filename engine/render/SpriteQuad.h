#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

class GlTexture;
class Sprite;

// Where a sprite's picture lies in its own content space and in its texture.
//  - `rect`: the (trimmed) picture in the sprite's content space, points, y up.
//  - `placeToTexture`: maps a place inside `rect`, given as (0..1, 0..1) from its lower-left corner, to
//    texture coordinates (origin at the image's top-left). Frame rotation and flipX are folded in.
struct SpriteQuad {
    Rect rect;
    Transform placeToTexture;

    static SpriteQuad of(const Sprite& sprite, const GlTexture& texture);
};

} // namespace engine
