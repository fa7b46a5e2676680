/*
 * Turns a picture into a drawable node. Both factories reduce their source to a SpriteFrame, a
 * whole image file becoming a frame that covers all its pixels, and pass it through initWithFrame.
 * Drawing then hands the sprite itself to the renderer with its world transform.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create(const std::string& imagePath) {
    const std::optional<Size> pixels = ImageFile::pixelSize(imagePath);
    if (!pixels) {
        Log::error("Sprite::create: no picture " + imagePath);
        return nullptr;
    }
    SpriteFrame frame;
    frame.textureFile = imagePath;
    frame.rect = Rect(0, 0, pixels->width, pixels->height);
    frame.sourceSize = *pixels;
    return initOrRelease(new Sprite(), &Sprite::initWithFrame, frame);
}

Sprite* Sprite::createWithFrame(const std::string& frameName) {
    const std::optional<SpriteFrame> frame = SpriteFrameCache::instance().frame(frameName);
    if (!frame) {
        Log::error("Sprite::createWithFrame: no sprite frame named " + frameName);
        return nullptr;
    }
    return initOrRelease(new Sprite(), &Sprite::initWithFrame, *frame);
}

bool Sprite::initWithFrame(const SpriteFrame& frame) {
    // Checked before any member changes, so a refused frame leaves frame_ and the content size
    // untouched.
    if (!frame.isValid() || frame.sourceSize.width <= 0 || frame.sourceSize.height <= 0) {
        Log::error("Sprite: invalid frame from " + frame.textureFile);
        return false;
    }
    frame_ = frame;
    // Pixels become points here: a 200 by 100 source at scale factor 2 gives 100 by 50.
    setContentSize(frame.sourceSize * (1.0f / Director::instance().contentScaleFactor()));
    return true;
}

void Sprite::draw(Renderer& renderer, const Transform& worldTransform) {
    renderer.drawSprite(*this, worldTransform);
}

} // namespace engine
