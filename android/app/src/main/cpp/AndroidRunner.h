#pragma once

#include "engine/input/EventDispatcher.h"

#include <filesystem>
#include <memory>

namespace engine {
class Application;
class EglPresenter;
class GlRenderer;
} // namespace engine

// Runs the game inside the Android app: what TilecrestRenderer's native methods do. Every call comes on
// the GL surface's rendering thread, which is the game's main thread.
//
// The process outlives activities and GL contexts: the content, the settings store, the sound backend
// and the application object are set up once per process, on the first surfaceCreated; every later
// surfaceCreated means a new GL context (the old one was lost with its objects), so only the renderer is
// made again. The game launches on the first surfaceChanged, when the frame size that picks its art is
// known.
//
// The native side presents its frames itself (engine::EglPresenter on the surface the Java side made
// current): where the EGL tells the buffer's age a frame draws only what changed (under
// EGL_KHR_partial_update inside the damage region it sets first), and where it swaps with damage only
// that is presented; a frame with nothing new is neither drawn nor presented.
class AndroidRunner {
public:
    static AndroidRunner& instance();

    // `assetDirectory` holds the content copied out of the APK; the settings store lives in
    // `dataDirectory`.
    void surfaceCreated(const std::filesystem::path& assetDirectory,
                        const std::filesystem::path& dataDirectory);
    // The surface current on the rendering thread has `width` x `height` pixels (a new surface, or the
    // same one resized).
    void surfaceChanged(int width, int height);
    // One frame of `seconds` of real time (the director's frame step), drawn into the current surface
    // and presented. False when nothing new was presented: the surface still shows the last frame, and
    // the caller waits for the next one. A failed swap is left in eglGetError for the caller.
    bool drawFrame(float seconds);
    // A finger in surface pixels (origin top-left), as the view reports it.
    void touch(engine::EventDispatcher::TouchPhase phase, int pointerId, float x, float y);
    void backKey();
    void pause();
    void resume();

    bool hasLaunched() const { return launched_; }

private:
    AndroidRunner();
    ~AndroidRunner();
    AndroidRunner(const AndroidRunner&) = delete;
    AndroidRunner& operator=(const AndroidRunner&) = delete;

    void startProcess(const std::filesystem::path& assetDirectory,
                      const std::filesystem::path& dataDirectory);
    void makeRenderer();

    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<engine::EglPresenter> presenter_;
    bool launched_ = false;
};
