#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setPositionIgnoresAnchor(true);
}

bool Layer::initLayer() {
    setContentSize(Director::instance().designSize());
    return true;
}

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->initLayer()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

} // namespace engine
