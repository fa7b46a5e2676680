#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ColorLayer.h"

// A layer that hears touches through its own three handlers. While it takes them, one swallowing
// listener bound to the layer stands for it in the dispatcher, asked in drawing order: a panel drawn over
// the scene hears a touch before the scene, the widgets drawn on a layer before the layer itself, and a
// hidden layer hears nothing. Leaving the stage drops the listener.
class TouchLayer : public engine::ColorLayer {
public:
    void onExit() override;

    // The back key, pressed while this layer is the topmost one over its scene that takes touches (an
    // open panel). True when the layer dealt with it: a panel closes as its close button would close
    // it, or keeps Back from the scene while it cannot close (it waits for the platform). The scene
    // hears Back only when no such layer took it.
    virtual bool onBackPressed() { return false; }
    bool takesTouches() const { return static_cast<bool>(touchListener_); }

protected:
    TouchLayer() = default;

    // Registers the layer's listener, replacing one it had.
    void startTouches();
    void stopTouches();

    virtual bool onTouchBegan(const engine::Touch& touch) = 0;
    virtual void onTouchMoved(const engine::Touch& touch) = 0;
    virtual void onTouchEnded(const engine::Touch& touch) = 0;

private:
    engine::RefPtr<engine::TouchListener> touchListener_;
};
