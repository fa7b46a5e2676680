#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "support/TestEnvironment.h"

#include <string>
#include <vector>

namespace engine {
class Director;
class KeyValueStore;
class Node;
class Scene;
class SilentSoundBackend;
} // namespace engine

namespace tilecrest_test {

// Puts the engine on a virtual stage for a test: a fresh director with a frame size and the 640 x 960
// no-border design resolution, a scene to run, time stepped frame by frame, and fingers and the back
// key pressed by hand; and the services of a TestEnvironment (a fresh store in a temporary folder, the
// silent sound backend, the source assets). Make one per test; the destructor resets the director,
// which ends the scene and drops every timer, action and listener, before the environment goes.
class StageHarness {
public:
    explicit StageHarness(engine::Size framePixels = {640.0f, 960.0f});
    ~StageHarness();
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    engine::Director& director();
    // Shows `scene` as the running scene at once (it enters the stage before this returns).
    void run(engine::Scene* scene);
    engine::Scene* runningScene() const;

    // Advances engine time by `seconds` in frames of the director's frame interval (a shorter last
    // frame takes what is left).
    void step(float seconds);
    void stepFrames(int frames);

    // Fingers in frame pixels (origin top-left, y down, as a window reports the mouse).
    void touchDown(engine::Vec2 framePixel, int finger = 0);
    void touchMove(engine::Vec2 framePixel, int finger = 0);
    void touchUp(engine::Vec2 framePixel, int finger = 0);
    // Fingers in design points (origin bottom-left of the design area, y up).
    void touchDownAt(engine::Vec2 designPoint, int finger = 0);
    void touchMoveAt(engine::Vec2 designPoint, int finger = 0);
    void touchUpAt(engine::Vec2 designPoint, int finger = 0);
    // Down on the first point, through the others, up on the last (design points).
    void swipeAt(const std::vector<engine::Vec2>& designPoints, int finger = 0);
    void tapAt(engine::Vec2 designPoint, int finger = 0);
    // The device's back key (Escape on the desktop).
    void pressBack();

    // The first node named `name` in the running scene, depth first; null when there is none.
    engine::Node* findNode(const std::string& name) const;

    TestEnvironment& environment() { return environment_; }
    engine::KeyValueStore& store() { return environment_.store(); }
    engine::SilentSoundBackend& sounds() { return environment_.sounds(); }

private:
    TestEnvironment environment_;
};

} // namespace tilecrest_test
