#include "scenes/FullScreenLayer.h"

#include "scenes/SceneBackground.h"
#include "state/Motion.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

engine::Scene* FullScreenLayer::sceneWith(FullScreenLayer* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

void FullScreenLayer::slideInScene(engine::Scene* next, engine::Transition::From from) {
    engine::Director::instance().replaceScene(changeTo(next, from));
}

engine::Transition* FullScreenLayer::changeTo(engine::Scene* next, engine::Transition::From from) {
    if (!Motion::showy())
        return engine::Transition::fade(0.3f, next);
    return engine::Transition::slideIn(0.2f, next, from);
}

bool FullScreenLayer::newShapeWaiting_ = false;

void FullScreenLayer::frameResized() {
    engine::Director& director = engine::Director::instance();
    engine::Scene* running = director.runningScene();
    auto* layer = running && !director.isInTransition() && !running->children().empty()
                      ? dynamic_cast<FullScreenLayer*>(running->children().front())
                      : nullptr;
    if (!layer || !layer->canRemake()) {
        newShapeWaiting_ = true;
        return;
    }
    newShapeWaiting_ = false;
    const engine::Size laidOutFor = director.visibleSize();
    director.setFrameSize(director.frameSize());
    if (director.visibleSize() == laidOutFor)
        return; // the same visible area, between other bars
    if (engine::Scene* remade = layer->remake())
        director.replaceScene(remade);
}

bool FullScreenLayer::initFullScreen(engine::Color4B colour, engine::Node* backgroundParent) {
    engine::Director& director = engine::Director::instance();
    if (newShapeWaiting_) {
        newShapeWaiting_ = false;
        director.setFrameSize(director.frameSize());
    }
    const engine::Size visible = director.visibleSize();
    if (!initWithColor(colour, visible.width, visible.height))
        return false;
    setPosition(director.visibleOrigin());
    setContentSize(visible);
    if (engine::Sprite* background = SceneBackground::create())
        (backgroundParent ? backgroundParent : this)->addChild(background);
    return true;
}

void FullScreenLayer::onEnter() {
    TouchLayer::onEnter();
    startTouches();
    keyListener_ = engine::KeyboardListener::create();
    keyListener_->onKeyReleased = [this](engine::Key key) {
        // Back closes what is open on top before it means anything to the scene.
        if (key == engine::Key::Back) {
            if (TouchLayer* panel = topmostPanelUnder(this); panel && panel->onBackPressed())
                return;
        }
        onKeyReleased(key);
    };
    engine::Director::instance().eventDispatcher().addKeyboardListener(keyListener_.get(), this);
}

TouchLayer* FullScreenLayer::topmostPanelUnder(engine::Node* root) {
    TouchLayer* topmost = nullptr;
    // In drawing order, so the last one found is drawn over the others.
    for (engine::Node* child : root->sortedChildren()) {
        if (!child->isVisible())
            continue;
        if (auto* layer = dynamic_cast<TouchLayer*>(child); layer && layer->takesTouches())
            topmost = layer;
        if (TouchLayer* inner = topmostPanelUnder(child))
            topmost = inner;
    }
    return topmost;
}

void FullScreenLayer::onExit() {
    if (keyListener_)
        engine::Director::instance().eventDispatcher().removeKeyboardListener(keyListener_.get());
    keyListener_.reset();
    TouchLayer::onExit();
}
