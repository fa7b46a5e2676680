#pragma once

#include "engine/scene/ColorLayer.h"

namespace engine {
class Scene;
}

// The first scene: the maker's name on black while the sounds are preloaded and the language, the word
// lists and the level catalogue are loaded; the daily boards follow once it has been drawn. 1.5 s after
// it is shown, the home scene slides in.
class SplashScene : public engine::ColorLayer {
public:
    static engine::Scene* createScene();
    static SplashScene* create();

    // How long the splash stays on stage before the home scene comes in, in seconds.
    static constexpr float displayTime = 1.5f;

protected:
    SplashScene() = default;
    bool init();

private:
    void preloadSounds();
    void loadContent();
    // Once: the daily boards, after the first frame or before home at the latest.
    void loadDailyBoards();
    // The splash timer: replaces the splash with the home scene.
    void showHomeScene();
    // What home's first frame would do (load its pictures, build the shaders it draws with), done while
    // the splash waits: piece `piece` now, the next in the next frame, so that no one frame is long.
    void prepareHome(int piece);

    bool dailyBoardsTried_ = false;
};
