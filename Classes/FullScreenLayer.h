#pragma once

#include "TouchLayer.h"

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/input/KeyboardListener.h"

namespace engine {
class Scene;
}

// The root layer of a full-screen scene (home, game, custom board setup, level end): it covers the
// visible area with the scene background and, while on the stage, takes the scene's touches behind the
// pop-up panels and hears the back key.
class FullScreenLayer : public TouchLayer {
public:
    void onEnter() override;
    void onExit() override;

protected:
    FullScreenLayer() = default;

    // A new scene holding `layer`; an empty scene when `layer` could not be made.
    static engine::Scene* sceneWith(FullScreenLayer* layer);

    // The first step of a scene's init: the layer in `colour` over the visible area, placed at the visible
    // origin, with the background picture when it can be read. False when the layer cannot be set up.
    bool initFullScreen(engine::Color4B colour);

    // The device's back key was released; the default ignores it.
    virtual void onKeyReleased(engine::Key /*key*/) {}

private:
    engine::RefPtr<engine::KeyboardListener> keyListener;
};
