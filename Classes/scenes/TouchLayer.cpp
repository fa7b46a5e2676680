/*
 * Keeps at most one dispatcher entry per layer; the held listener reference also serves as the
 * flag for whether touches are being taken.
 */
#include "scenes/TouchLayer.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

void TouchLayer::startTouches(int priority) {
    stopTouches();
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    // The handlers capture a bare `this`, so the listener has to be removed before the layer goes.
    touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    touchListener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addTouchListener(touchListener.get(), priority);
}

void TouchLayer::stopTouches() {
    if (!touchListener)
        return;
    // Removal needs the pointer, so it comes before the reset.
    engine::Director::instance().eventDispatcher().removeTouchListener(touchListener.get());
    touchListener.reset();
}

void TouchLayer::onExit() {
    stopTouches();
    engine::ColorLayer::onExit();
}
