#include "AndroidRunner.h"

#include "AndroidSoundBackend.h"
#include "app/TilecrestApp.h"

#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/EglPresenter.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <vector>

namespace {

#if defined(__ANDROID__)
constexpr const char* kEglLibrary = "libEGL.so";
#else
constexpr const char* kEglLibrary = "libEGL.so.1"; // the desktop tests of this glue
#endif

} // namespace

AndroidRunner& AndroidRunner::instance() {
    static AndroidRunner runner;
    return runner;
}

AndroidRunner::AndroidRunner() = default;

AndroidRunner::~AndroidRunner() = default;

void AndroidRunner::surfaceCreated(const std::filesystem::path& assetDirectory,
                                   const std::filesystem::path& dataDirectory) {
    if (!app_)
        startProcess(assetDirectory, dataDirectory);
    makeRenderer();
}

void AndroidRunner::startProcess(const std::filesystem::path& assetDirectory,
                                 const std::filesystem::path& dataDirectory) {
    engine::AssetFiles::instance().setRoot(assetDirectory);
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // The store then holds nothing and writes nothing, so the player's file is left as it is.
    if (!store.open(dataDirectory / "settings.store"))
        engine::Log::error("Settings store: " + store.openError());

    // SDL itself is not started: only its image and font libraries are used, on files given by
    // absolute path, which need no Android glue of SDL's.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        engine::Log::error(std::string("SDL_image cannot read PNG files: ") + IMG_GetError());
    if (TTF_Init() != 0)
        engine::Log::error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());

    engine::SoundEffects& sound = engine::SoundEffects::instance();
    sound.setBackend(std::make_unique<AndroidSoundBackend>());
    sound.setVolume(sound.volume());

    app_ = std::make_unique<TilecrestApp>();
}

void AndroidRunner::makeRenderer() {
    engine::Director& director = engine::Director::instance();
    director.setRenderer(nullptr);
    // The old renderer's objects went with the lost context. Deleting it before the new one exists
    // keeps its stale names from hitting objects the new context hands out; the errors the deletes
    // raise in the fresh context say nothing about the game and are dropped.
    if (renderer_) {
        renderer_.reset();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    std::string error;
    renderer_ = engine::GlRenderer::create(error);
    if (!renderer_) {
        engine::Log::error("The GL context cannot run the renderer: " + error);
        return;
    }
    // Every frame drawn is presented: the areas a frame draws are its damage region.
    renderer_->setBeforeDrawingAreas([this](const std::vector<engine::Rect>& drawn) {
        if (presenter_)
            presenter_->setDamageRegion(drawn);
    });
    director.setRenderer(renderer_.get());
}

void AndroidRunner::surfaceChanged(int width, int height) {
    // A new surface has buffers of its own, and shows nothing until a frame is drawn whole into it.
    presenter_.reset();
    if (const std::optional<engine::EglPresenter::Calls> calls =
            engine::EglPresenter::Calls::fromLoadedLibrary(kEglLibrary))
        presenter_ = engine::EglPresenter::forCurrentSurface(
            *calls, engine::EglPresenter::DamageRegions::SetEachFrame);
    if (!presenter_)
        engine::Log::error("No EGL surface is current: frames are drawn but not presented");
    engine::Director::instance().requestRedraw();
    if (width <= 0 || height <= 0)
        return;
    engine::Director::instance().frameSizeChanged(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    if (launched_ || !app_)
        return;
    // Once per process, whatever the outcome: a game that cannot load its content would fail again.
    launched_ = true;
    if (!app_->onLaunched() || !app_->finishLaunch())
        engine::Log::error("The game could not start (see the lines above)");
}

bool AndroidRunner::drawFrame(float seconds) {
    engine::Director& director = engine::Director::instance();
    if (!renderer_ || !presenter_)
        return false;
    renderer_->setFramebufferAge(presenter_->bufferAge());
    bool drawn = director.stepFrame(seconds);
    // While the game is stopped time stands still, but a new surface or a changed scene is still shown.
    if (!drawn && !director.isAnimating() && director.needsDrawing()) {
        director.drawScene();
        drawn = true;
    }
    return drawn && presenter_->present(renderer_->changedLastFrame(), renderer_->lastFrameWasWhole());
}

void AndroidRunner::touch(engine::EventDispatcher::TouchPhase phase, int pointerId, float x, float y) {
    engine::Director& director = engine::Director::instance();
    director.eventDispatcher().dispatchTouch(phase, pointerId, director.frameToDesign(engine::Vec2(x, y)));
}

void AndroidRunner::backKey() {
    engine::Director::instance().eventDispatcher().dispatchKey(engine::Key::Back);
}

void AndroidRunner::pause() {
    if (app_)
        app_->onBackground();
}

void AndroidRunner::resume() {
    if (app_)
        app_->onForeground();
}
