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
// page at the device pixel ratio; the frame loop on the browser's animation frames; touch and mouse
// input; the back key; Web Audio; the saved games in the browser's storage (IndexedDB, copied there
// after every store write, a failed write told on the page); hiding the tab sends the app to the
// background.
class WebRunner {
public:
    static WebRunner& instance();

    // Starts `app` and the frame loop, and returns (the page keeps running it). False when the game
    // cannot start; the reason is on the page and in the console.
    bool start(engine::Application& app);

    // The page's callbacks: one animation frame; the tab shown or hidden.
    void frame();
    void setVisible(bool visible);

private:
    WebRunner() = default;
    bool startEngine(engine::Application& app, std::string& error);
    // Follows the canvas's CSS size and the device pixel ratio; true when the frame size changed.
    bool fitCanvas();

    engine::Application* app_ = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<engine::GlRenderer> renderer_;
    WebInput input_;
    double lastFrameTime_ = 0.0;
    bool visible_ = true;
#ifdef TILECREST_PAGE_TEST_HOOKS
    bool scriptedClock_ = false; // time moves only as the browser tests grant it
#endif
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};
