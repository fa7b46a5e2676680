#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (RGBA bytes). Its opacity is the colour's alpha.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);

    // Set-up for subclasses: colour and size (the design size when width or height is negative).
    bool initWithColor(Color4B color, float width = -1.0f, float height = -1.0f);

    Color4B fillColor() const { return {color().r, color().g, color().b, opacity()}; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    ColorLayer() = default;
};

} // namespace engine
