#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ColorLayer.h"

// A layer that hears touches through its own three handlers. While it takes them, one swallowing
// listener of a fixed priority stands for it in the dispatcher; leaving the stage drops that listener,
// as the dispatcher keeps fixed-priority listeners beyond the scene and one must not outlive its layer.
class TouchLayer : public engine::ColorLayer {
public:
    // An open panel hears a touch before the scene behind it.
    static constexpr int panelTouchPriority = 29;
    static constexpr int sceneTouchPriority = 30;

    void onExit() override;

    // The back key, pressed while this layer is the topmost one over its scene that takes touches (an
    // open panel). True when the layer dealt with it: a panel closes as its close button would close
    // it, or keeps Back from the scene while it cannot close (it waits for the platform). The scene
    // hears Back only when no such layer took it.
    virtual bool onBackPressed() { return false; }
    bool takesTouches() const { return static_cast<bool>(touchListener_); }

protected:
    TouchLayer() = default;

    // Registers the layer's listener at `priority` (lower hears first), replacing one it had.
    void startTouches(int priority);
    void stopTouches();

    virtual bool onTouchBegan(const engine::Touch& touch) = 0;
    virtual void onTouchMoved(const engine::Touch& touch) = 0;
    virtual void onTouchEnded(const engine::Touch& touch) = 0;

private:
    engine::RefPtr<engine::TouchListener> touchListener_;
};
