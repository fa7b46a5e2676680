#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setPositionIgnoresAnchor(true);
    // Also here, not only in initLayer(): subclasses with their own set-up still get a sensible size.
    setContentSize(Director::instance().visibleSize());
}

bool Layer::initLayer() {
    setContentSize(Director::instance().visibleSize());
    return true;
}

Layer* Layer::create() {
    return initOrRelease(new Layer(), &Layer::initLayer);
}

} // namespace engine
