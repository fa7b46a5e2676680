#pragma once

#include "engine/scene/ColorLayer.h"

namespace engine {
class Scene;
}

// The first scene: the maker's name on black while the launch loads the art, the stored values, the
// sounds and the content (TilecrestApp::finishLaunch); the daily boards follow once it has been drawn.
// 1.5 s after it is shown, or once the launch has finished if that is later, the home scene slides in.
class SplashScene : public engine::ColorLayer {
public:
    static engine::Scene* createScene();
    static SplashScene* create();

    // How long the splash stays on stage before the home scene comes in, in seconds.
    static constexpr float displayTime = 1.5f;

    // The launch has loaded the art, the stored values and the content (TilecrestApp::finishLaunch):
    // home may come, once displayTime is over, and the daily boards once the splash has been drawn.
    void launchFinished();

protected:
    SplashScene() = default;
    bool init();

private:
    // Once: the daily boards, after the first frame and the launch, or before home at the latest.
    void loadDailyBoards();
    // Replaces the splash with the home scene once displayTime is over and the launch has finished.
    void showHomeScene();
    // What home's first frame would do (load its pictures, build the shaders it draws with), done while
    // the splash waits: piece `piece` now, the next in the next frame, so that no one frame is long.
    void prepareHome(int piece);

    bool drawn_ = false;
    bool homeDue_ = false;
    bool launchFinished_ = false;
    bool dailyBoardsTried_ = false;
};
