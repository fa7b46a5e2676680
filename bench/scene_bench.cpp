// Frame cost of the game's own scenes at 640 x 960 (HD art) in an offscreen GL context: the home scene,
// a level in play (level 156, one of the largest boards, 8 x 5 letters) and a new 6 x 6 custom board
// from the generator. The game is launched as the desktop runner does it (splash, content, home scene)
// and each scene is reached the way the game reaches it.
//
// <Scene>Update: one frame of timers, actions and transitions with drawing off.
// <Scene>Draw: the scene drawn and submitted, then glFinish. Its CPU time is the game thread's work
// (building the batches and Mesa's vertex stage on that thread); its real time includes the software
// rasteriser. The counter "draw_calls" is the renderer's count for one frame.
#include "DesktopBridge.h"
#include "GlWindow.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "state/Constants.h"
#include "state/CustomGameVariable.h"
#include "state/TilecrestApp.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// 0-based index of the level played in the level benchmarks.
constexpr int kLevelIndex = 155;

enum class Screen { None, Home, Level, CustomBoard };

// The launched game with its GL context, made once; switches between the measured scenes.
class GameStage {
public:
    static GameStage& instance() {
        static GameStage stage;
        return stage;
    }

    const std::string& error() const { return error_; }

    // Puts `screen` on stage, settled (entry animations over), unless it is there already.
    bool show(Screen screen) {
        if (!error_.empty())
            return false;
        if (screen == shown_)
            return true;
        Constants* constants = Constants::getInstance();
        engine::Director& director = engine::Director::instance();
        switch (screen) {
        case Screen::Home:
            director.replaceScene(HomeScene::createScene());
            break;
        case Screen::Level:
            constants->gameMode = 0;
            constants->showHelp.asFalse();
            constants->currentLevelIndex.asInt(kLevelIndex);
            constants->savedLevelGame.setEmpty();
            director.replaceScene(GameScene::createScene());
            break;
        case Screen::CustomBoard:
            constants->gameMode = 1;
            constants->customGameVariable = CustomGameVariable(6, 6, false);
            constants->savedCustomBoard.setEmpty();
            constants->savedCustomGame.setEmpty();
            director.replaceScene(GameScene::createScene());
            break;
        case Screen::None:
            break;
        }
        play(3.0f);
        shown_ = screen;
        return true;
    }

    // Frames of the running game, drawn, as the runner plays them.
    void play(float seconds) {
        engine::Director& director = engine::Director::instance();
        for (float played = 0.0f; played < seconds; played += director.frameInterval()) {
            renderer_->beginFrame(director);
            director.runFrame(director.frameInterval());
            renderer_->endFrame();
        }
        glFinish();
    }

    void drawFrame() {
        engine::Director& director = engine::Director::instance();
        renderer_->beginFrame(director);
        director.runningScene()->visit(*renderer_, engine::Transform::identity());
        renderer_->endFrame();
        glFinish();
    }

    int drawCallsLastFrame() const { return renderer_->drawCallsLastFrame(); }
    engine::Renderer* renderer() { return renderer_.get(); }

    void close() {
        engine::Director& director = engine::Director::instance();
        director.setRenderer(nullptr);
        director.reset();
        engine::AutoreleasePool::instance().drain();
        renderer_.reset();
        window_.reset();
        engine::FontLibrary::instance().clear();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        std::filesystem::remove_all(dataFolder_);
    }

private:
    GameStage() {
        dataFolder_ =
            std::filesystem::temp_directory_path() / ("tilecrest-scene-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataFolder_);
        engine::KeyValueStore::instance().open(dataFolder_ / "settings.store");
        installDesktopBridge(false);
        engine::SoundEffects::instance().setBackend(std::make_unique<engine::SilentSoundBackend>());

        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 ||
            TTF_Init() != 0) {
            error_ = std::string("SDL: ") + SDL_GetError();
            return;
        }
        GlWindow::Settings settings;
        settings.title = app_.windowTitle();
        settings.surface = app_.surfaceAttributes();
        settings.visible = false;
        window_ = GlWindow::open(settings, error_);
        if (!window_)
            return;
        renderer_ = engine::GlRenderer::create(error_);
        if (!renderer_)
            return;
        engine::Director& director = engine::Director::instance();
        director.setFrameSize(window_->drawableSize());
        director.setRenderer(renderer_.get());
        if (!app_.onLaunched()) {
            error_ = "the game could not start (see the log above)";
            return;
        }
        // The splash hands over to the home scene.
        play(2.0f);
    }

    TilecrestApp app_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    Screen shown_ = Screen::None;
    std::string error_;
};

void SceneUpdate(benchmark::State& state, Screen screen) {
    GameStage& stage = GameStage::instance();
    if (!stage.show(screen)) {
        state.SkipWithError(stage.error().c_str());
        return;
    }
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.runningScene();
    director.setRenderer(nullptr);
    for (auto _ : state)
        director.runFrame(director.frameInterval());
    director.setRenderer(stage.renderer());
    if (director.runningScene() != scene || director.nextScene() != scene)
        state.SkipWithError("the scene changed while it was measured");
}

void SceneDraw(benchmark::State& state, Screen screen) {
    GameStage& stage = GameStage::instance();
    if (!stage.show(screen)) {
        state.SkipWithError(stage.error().c_str());
        return;
    }
    for (auto _ : state)
        stage.drawFrame();
    state.counters["draw_calls"] = stage.drawCallsLastFrame();
}

BENCHMARK_CAPTURE(SceneUpdate, HomeScene, Screen::Home)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneDraw, HomeScene, Screen::Home)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneUpdate, Level156, Screen::Level)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneDraw, Level156, Screen::Level)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneUpdate, CustomBoard6x6, Screen::CustomBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneDraw, CustomBoard6x6, Screen::CustomBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GameStage::instance().close();
    return 0;
}
