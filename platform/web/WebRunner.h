#pragma once

#include "WebInput.h"

#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>

namespace engine {
class Application;
class GlRenderer;
} // namespace engine

// Runs an application object in the browser: a WebGL 1 context on the page's canvas, sized to the
// page at the device pixel ratio, which keeps its pixels so that a frame draws only what changed; the
// frame loop on the browser's animation frames while anything moves, asleep while nothing does (no
// animation frame is asked for; a look every kStillLookMilliseconds moves the game's clocks, and any
// input, the page resized or the tab shown again wakes it at once); touch and mouse
// input; the back key; Web Audio; the saved games in the browser's storage (IndexedDB, read while the
// first frame is drawn, copied there after every store write, a failed write told on the page); hiding
// the tab sends the app to the background.
class WebRunner {
public:
    static WebRunner& instance();

    // Makes the context and the renderer for `app`, launches it (the splash) and starts the frame loop,
    // and returns (the page keeps running it); the rest of the launch follows the first frame. False
    // when the game cannot start; the reason is on the page and in the console, as it is when the rest
    // of the launch fails.
    bool start(engine::Application& app);
    // The page has read the saved games into the store's folder, or could not (`readable` false).
    void savedGamesRead(bool readable);
    // The content the launch needs is in the file system.
    void startContentArrived();
    // Once the first frame is on screen, the saved games are read and the content is in place: opens the
    // store and finishes the app's launch, or shows why the game cannot go on.
    void finishLaunch();

    // The page's callbacks: one animation frame; the tab shown or hidden; input or a resize that the
    // game must answer (the loop wakes if it sleeps).
    void frame();
    void setVisible(bool visible);
    void wake();
    // The look of a sleeping loop: a frame step, and the loop woken if anything moves then.
    void lookWhileStill();

    // Whatever can change a still game wakes the loop itself (input, a resize, the tab shown, content
    // arriving); the look only catches what reaches the game another way, such as the console's store
    // commands. Four looks a second cost the page a fifth of a percent of a core; one costs a twentieth.
    static constexpr int kStillLookMilliseconds = 1000;

private:
    WebRunner() = default;
    bool startEngine(engine::Application& app, std::string& error);
    // The app's onLaunched(), the page's listeners and the frame loop.
    bool launch();
    bool openStore(std::string& error);
    // Shows `error` in place of the game and stops its frame loop.
    void stopWithFailure(const std::string& error);
    // Stops asking for animation frames until woken; looks again after kStillLookMilliseconds.
    void sleep();
    // Follows the canvas's CSS size and the device pixel ratio; true when the frame size changed.
    bool fitCanvas();

    engine::Application* app_ = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<engine::GlRenderer> renderer_;
    WebInput input_;
    double lastFrameTime_ = 0.0;
    bool visible_ = true;
    bool sleeping_ = false;
    long stillLook_ = 0;
    bool firstFrameDrawn_ = false;
    bool savedGamesRead_ = false;
    bool savedGamesReadable_ = false;
    bool startContentArrived_ = false;
    bool launchFinished_ = false;
#ifdef TILECREST_PAGE_TEST_HOOKS
    bool scriptedClock_ = false; // time moves only as the browser tests grant it
#endif
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};
