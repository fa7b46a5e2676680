/*
 * Ties one touch listener to a layer and forwards its callbacks to the layer's virtual handlers.
 * The held pointer is also the state: takesTouches only asks whether it is set.
 */
#include "widgets/TouchLayer.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

void TouchLayer::startTouches() {
    stopTouches();
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener_->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addTouchListener(touchListener_.get(), this);
}

void TouchLayer::stopTouches() {
    if (!touchListener_)
        return;
    engine::Director::instance().eventDispatcher().removeTouchListener(touchListener_.get());
    touchListener_.reset();
}

void TouchLayer::onExit() {
    // The callbacks hold a bare pointer to this layer, so they must not stay registered after it
    // leaves.
    stopTouches();
    engine::ColorLayer::onExit();
}
