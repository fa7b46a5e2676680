#pragma once

#include "scenes/TouchLayer.h"

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Transition.h"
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

    // The scene change to `next`: a slide over 0.2 s from `from` (from the right going on, from the left
    // going back), or a short fade with reduced motion.
    static engine::Transition* changeTo(engine::Scene* next, engine::Transition::From from);

protected:
    // The colour under the background picture, seen only when the picture cannot be read.
    static constexpr engine::Color4B backdropColour{114, 87, 100, 255};

    FullScreenLayer() = default;

    // A new scene holding `layer`; an empty scene when `layer` could not be made.
    static engine::Scene* sceneWith(FullScreenLayer* layer);

    // Replaces the running scene with `next` through changeTo.
    static void slideInScene(engine::Scene* next, engine::Transition::From from);

    // The first step of a scene's init: the layer in `colour` over the visible area, placed at the visible
    // origin, with the background picture when it can be read, as a child of `backgroundParent` (the
    // layer itself when null). False when the layer cannot be set up.
    bool initFullScreen(engine::Color4B colour, engine::Node* backgroundParent = nullptr);

    // The device's back key was released with no panel open over the scene to close; the default
    // ignores it.
    virtual void onKeyReleased(engine::Key /*key*/) {}

private:
    // The layer drawn on top of all those under `root` that take touches over this scene, or null.
    TouchLayer* topmostPanelUnder(engine::Node* root);

    engine::RefPtr<engine::KeyboardListener> keyListener_;
};
