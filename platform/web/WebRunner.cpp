#include "WebRunner.h"

#include "WebAudioSoundBackend.h"
#include "WebControls.h"
#include "WebPage.h"

#ifdef TILECREST_PAGE_TEST_HOOKS
#include "PageTestHooks.h"
#endif

#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyboardListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/render/GlRenderer.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {

// Where the page's script put things: the packaged content, and the folder kept in IndexedDB.
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kStoreFile = "/data/settings.store";
constexpr const char* kCanvas = "#canvas";

void runFrame(void*) {
    WebRunner::instance().frame();
}

void lookWhileStill(void*) {
    WebRunner::instance().lookWhileStill();
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    WebRunner::instance().setVisible(!event->hidden);
    return EM_FALSE;
}

void finishLaunch(void*) {
    WebRunner::instance().finishLaunch();
}

void showFailure(const std::string& error) {
    engine::Log::error("The game cannot start: " + error);
    js_show_failure(error.c_str());
}

} // namespace

WebRunner& WebRunner::instance() {
    static WebRunner runner;
    return runner;
}

bool WebRunner::start(engine::Application& app) {
    std::string error;
    if (!startEngine(app, error)) {
        showFailure(error);
        return false;
    }
    // The saved games are read from IndexedDB (this tab's lock first) and the content is put in place
    // while the splash is drawn: its first frame needs no stored value and no file but a font.
    js_read_saved_games();
    js_read_start_content();
    // The splash is set up at once, in this task: it is small, and the content and the stored values
    // load in a task of their own after the first frame.
    return launch();
}

bool WebRunner::launch() {
    if (!app_->onLaunched()) {
        showFailure("the game could not set up its first screen (see the console)");
        return false;
    }
    js_page_install();
    input_.install();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    lastFrameTime_ = emscripten_get_now();
    // 0 frames per second: one frame per animation frame of the browser.
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, EM_FALSE);
    return true;
}

void WebRunner::savedGamesRead(bool readable) {
    savedGamesRead_ = true;
    savedGamesReadable_ = readable;
    finishLaunch();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_saved_games_read(int readable) {
    WebRunner::instance().savedGamesRead(readable != 0);
}

void WebRunner::startContentArrived() {
    startContentArrived_ = true;
    finishLaunch();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_start_content_arrived() {
    WebRunner::instance().startContentArrived();
}

void WebRunner::finishLaunch() {
    if (launchFinished_ || !firstFrameDrawn_ || !savedGamesRead_ || !startContentArrived_)
        return;
    launchFinished_ = true;
    std::string error;
    if (!openStore(error)) {
        stopWithFailure(error);
        return;
    }
    if (!app_->finishLaunch()) {
        stopWithFailure("the game could not load its content (see the console)");
        return;
    }
    js_launch_finished();
}

bool WebRunner::openStore(std::string& error) {
    // Progress that cannot be saved would be lost silently: refuse to play instead.
    if (!savedGamesReadable_) {
        error = "this browser does not let the page keep saved games (IndexedDB is off or full)";
        return false;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    if (!store.open(kStoreFile)) {
        error = store.openError();
        return false;
    }
    // The store has written its file whole (temporary file, then rename) in the page's memory; copying
    // the folder to IndexedDB after each write keeps the browser's copy whole as well. A write that
    // failed is told to the player, as the desktop tells it.
    store.setWriteListener([](const engine::KeyValueStore::WriteResult& result) {
        if (result.written)
            js_store_sync();
        else
            js_show_notice(("Progress not saved: " + result.reason).c_str());
    });
    return true;
}

void WebRunner::stopWithFailure(const std::string& error) {
    showFailure(error);
    // The splash stays under the notice; nothing moves on it.
    emscripten_cancel_main_loop();
}

bool WebRunner::startEngine(engine::Application& app, std::string& error) {
    app_ = &app;
#ifdef TILECREST_PAGE_TEST_HOOKS
    // index.html?seed=N replays the same boards, as the desktop's --seed does.
    if (const double seed = js_page_seed(); seed >= 0)
        engine::Random::instance().seed(static_cast<std::uint64_t>(seed));
    // index.html?clock=script: the game's time moves only through the waits of a test, as a desktop
    // script moves it, so both take their screenshots at the same moment of the game.
    scriptedClock_ = js_page_scripted_clock() != 0;
#endif
    engine::AssetFiles::instance().setRoot(kAssetRoot);

    // The page (index.html) has made this context already, with these attributes: keep the two alike.
    const engine::SurfaceAttributes surface = app.surfaceAttributes();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE; // nothing of the page shows through the game
    attributes.depth = surface.depthBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.stencil = surface.stencilBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    // The canvas keeps its pixels between frames, so a frame draws only where it changed.
    attributes.preserveDrawingBuffer = EM_TRUE;
    // Sized first: a canvas resized after its context exists makes the browser allocate the drawing
    // buffer again.
    fitCanvas();
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser cannot draw with WebGL";
        return false;
    }

    std::string rendererError;
    renderer_ = engine::GlRenderer::create(rendererError);
    if (!renderer_) {
        error = "WebGL cannot run the renderer: " + rendererError;
        return false;
    }
#ifndef TILECREST_PAGE_TEST_HOOKS
    // The browser tests' page keeps reading GL errors at every frame's end, and logs any it meets.
    renderer_->setFrameErrorCheck(false);
#endif

    engine::SoundEffects& sound = engine::SoundEffects::instance();
    sound.setBackend(std::make_unique<WebAudioSoundBackend>());
    // The backend is new: tell it the volume the game may already have set.
    sound.setVolume(sound.volume());

    renderer_->setFramebufferAge(1);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer_.get());
    return true;
}

bool WebRunner::fitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    input_.setPixelRatio(static_cast<float>(ratio));
    input_.setCanvasCorner(js_canvas_left(), js_canvas_top());
    if (width == frameWidth_ && height == frameHeight_)
        return false;
    frameWidth_ = width;
    frameHeight_ = height;
    // Setting a canvas's size, even to the one it has, makes its drawing buffer again.
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
    if (canvasWidth != width || canvasHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    engine::Director::instance().frameSizeChanged(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void WebRunner::frame() {
    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - lastFrameTime_) / 1000.0);
    lastFrameTime_ = now;
#ifdef TILECREST_PAGE_TEST_HOOKS
    if (scriptedClock_)
        dt = js_take_clock_allowance(std::clamp(dt, 0.0f, engine::Director::kLongestStep));
#endif

    for (int presses = js_take_back_presses(); presses > 0; --presses)
        engine::Director::instance().eventDispatcher().dispatchKey(engine::Key::Back);
    fitCanvas();

    engine::Director& director = engine::Director::instance();
    if (visible_ && director.stepFrame(dt)) {
        js_frame_drawn();
        if (!firstFrameDrawn_) {
            firstFrameDrawn_ = true;
            // In a task of its own, so that the browser shows the frame first.
            emscripten_async_call(::finishLaunch, nullptr, 0);
        }
    }
    WebControls::publish();
    // Nothing moves and nothing waits on the clock: sleep until the player does something, as the
    // desktop does. The browser tests' clock moves only while the loop runs, so it never sleeps there.
    bool mustRun = visible_ && !(director.isIdle() && !director.needsDrawing());
#ifdef TILECREST_PAGE_TEST_HOOKS
    mustRun = mustRun || scriptedClock_;
#endif
    if (!mustRun)
        sleep();
}

void WebRunner::sleep() {
    if (sleeping_)
        return;
    sleeping_ = true;
    emscripten_pause_main_loop();
    stillLook_ = emscripten_set_timeout(::lookWhileStill, kStillLookMilliseconds, nullptr);
}

void WebRunner::lookWhileStill() {
    if (!sleeping_)
        return;
    frame();
    engine::Director& director = engine::Director::instance();
    if (visible_ && !(director.isIdle() && !director.needsDrawing()))
        wake();
    else
        stillLook_ = emscripten_set_timeout(::lookWhileStill, kStillLookMilliseconds, nullptr);
}

void WebRunner::wake() {
    if (!sleeping_)
        return;
    sleeping_ = false;
    emscripten_clear_timeout(stillLook_);
    // What the input starts begins from now, not from the last frame before the sleep.
    lastFrameTime_ = emscripten_get_now();
    emscripten_resume_main_loop();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_wake() {
    WebRunner::instance().wake();
}

void WebRunner::setVisible(bool visible) {
    if (visible == visible_ || !app_)
        return;
    visible_ = visible;
    if (visible) {
        wake();
        lastFrameTime_ = emscripten_get_now();
        // A tab brought back may have lost its canvas's picture.
        engine::Director::instance().requestRedraw();
        app_->onForeground();
    } else {
        app_->onBackground();
    }
}
