/*
 * A scene copies the director's visible size once, at construction, and create() returns it
 * autoreleased.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::instance().visibleSize());
}

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->autorelease();
    return scene;
}

} // namespace engine
