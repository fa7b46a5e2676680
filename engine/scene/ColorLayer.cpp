/*
 * Turns one RGBA colour into the node's colour and opacity and leaves the filling to the renderer.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
    // Negative sizes skip the resize in initWithColor, so the layer keeps the size set by
    // initLayer().
    return create(color, -1.0f, -1.0f);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    return initOrRelease(new ColorLayer(), &ColorLayer::initWithColor, color, width, height);
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
    if (!initLayer())
        return false;
    setColor(color.rgb());
    setOpacity(color.a);
    // Both must be given: 100 by -1 changes neither.
    if (width >= 0.0f && height >= 0.0f)
        setContentSize({width, height});
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Transform& worldTransform) {
    renderer.drawColorLayer(*this, worldTransform);
}

} // namespace engine
