#pragma once

#include "widgets/TouchLayer.h"

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Transition.h"
#include "engine/input/KeyboardListener.h"

#include <string>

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

    // A resize of the frame has ended: the visible area takes the frame's new shape and the scene on
    // stage is made again for it in the state it is in. A scene that cannot be made again now (a
    // puzzle just solved, a scene change under way) keeps its layout between bars, and the next scene
    // set up takes the new shape.
    static void frameResized();
    // The art in use has changed class: the scene on stage (or coming on) is made again with it, in the
    // state it is in, as soon as nothing is under way (no finger down, no scene change, no puzzle just
    // solved). Until then it keeps showing the art it was made with.
    static void artChanged();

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

    // Whether remake() can make this scene again now, keeping what the player sees and has done.
    virtual bool canRemake() const { return false; }
    // Whether the player is midway through a trace (by finger or by keys) that a scene made again
    // would drop.
    virtual bool traceUnderWay() const { return false; }
    // A new scene of this kind laid out for the visible area as it is now, in this one's state: its
    // puzzle, its choices and the panel open over it.
    virtual engine::Scene* remake() { return nullptr; }

private:
    // The root layer of `scene` when it is a full-screen scene's, else null.
    static FullScreenLayer* rootLayerOf(engine::Scene* scene);
    // Makes this scene again if it was made with other art than the art in use; while it cannot be
    // made again, tries again a little later.
    void followArt();
    void followArtLater();
    // Replaces this scene with remake(); the new one lets this one's art go once it is on stage, if
    // it is made in other art.
    void replaceWithRemake();

    // The layer drawn on top of all those under `root` that take touches over this scene, or null.
    TouchLayer* topmostPanelUnder(engine::Node* root);

    engine::RefPtr<engine::KeyboardListener> keyListener_;
    // The art folder this scene was made with, and that of the scene it was made again from.
    std::string art_;
    std::string replacedArt_;
    // The frame changed shape while the scene on stage could not be made again.
    static bool newShapeWaiting_;
};
