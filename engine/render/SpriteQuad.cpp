#include "engine/render/SpriteQuad.h"

#include "engine/render/GlTexture.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteQuad SpriteQuad::of(const Sprite& sprite, const GlTexture& texture) {
    const SpriteFrame& frame = sprite.frame();
    const Size content = sprite.contentSize();
    // Points per pixel of the picture: the content size stands for the untrimmed source.
    const float scaleX = frame.sourceSize.width > 0.0f ? content.width / frame.sourceSize.width : 0.0f;
    const float scaleY = frame.sourceSize.height > 0.0f ? content.height / frame.sourceSize.height : 0.0f;
    const float width = frame.rect.size.width;
    const float height = frame.rect.size.height;
    // The trimmed picture sits centred in the source, moved by the offset (pixels, y up).
    const float left = (frame.sourceSize.width - width) * 0.5f + frame.offset.x;
    const float bottom = (frame.sourceSize.height - height) * 0.5f + frame.offset.y;

    SpriteQuad quad;
    quad.rect = Rect(left * scaleX, bottom * scaleY, width * scaleX, height * scaleY);

    const auto textureWidth = static_cast<float>(texture.width());
    const auto textureHeight = static_cast<float>(texture.height());
    const float x = frame.rect.origin.x;
    const float y = frame.rect.origin.y;
    if (frame.rotated) {
        // Stored turned 90 degrees clockwise: the picture's bottom edge runs down the stored left edge,
        // its left edge along the stored top edge.
        quad.placeToTexture = {0.0f, width / textureHeight, height / textureWidth,
                               0.0f, x / textureWidth,      y / textureHeight};
    } else {
        quad.placeToTexture = {
            width / textureWidth,        0.0f, 0.0f, -height / textureHeight, x / textureWidth,
            (y + height) / textureHeight};
    }
    if (sprite.isFlippedX()) {
        // Mirrored about the anchor, as flipping is defined for every node.
        const float anchorX = sprite.anchorPoint().x * content.width;
        quad.rect.origin.x = 2.0f * anchorX - quad.rect.maxX();
        quad.placeToTexture = quad.placeToTexture * Transform{-1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    }
    return quad;
}

} // namespace engine
