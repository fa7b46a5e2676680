#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A picture: a whole image file or a frame of a loaded sprite sheet. Anchor defaults to the centre;
// content size is the picture's size in points (pixels / content scale factor). The node colour tints
// the picture (white leaves it as drawn).
class Sprite : public Node {
public:
    // From an image file under the asset root, e.g. "res/HD/bg.png". Nothing when the file cannot be
    // read (logged).
    static Sprite* create(const std::string& imagePath);
    // From a frame of the sprite-frame cache, e.g. "tile_icon.png". Nothing when the frame is unknown
    // (logged).
    static Sprite* createWithFrame(const std::string& frameName);

    const SpriteFrame& frame() const { return frame_; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    Sprite();
    bool initWithFrame(const SpriteFrame& frame);

private:
    SpriteFrame frame_;
};

} // namespace engine
