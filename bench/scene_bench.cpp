// Frame cost of the game's own scenes at 640 x 960 (HD art) in an offscreen GL context: the home scene,
// a level in play (level 156, one of the largest boards, 8 x 5 letters) and a new 6 x 6 custom board
// from the generator. The game is launched as the desktop runner does it (splash, content, home scene)
// and each scene is reached the way the game reaches it.
//
// Every time here is the whole process's CPU (every thread, the software rasteriser's included), and
// the frame figures carry the minimal program's CPU per frame at the same size, measured in the same
// run, in the counter "anchor_us".
//
// <Scene>Update: one frame of timers, actions and transitions with drawing off.
// <Scene>Draw: the scene drawn and submitted, then glFinish, whether or not anything changed (a still
// scene is drawn from its kept picture where it has one). The counter "draw_calls" is the renderer's
// count for one frame.
// Level156TraceFrame/Held: a frame of level 156 while a finger holds a trace across five tiles: the
//   clock advanced, the scene drawn, glFinish. Nothing on screen moves, so the board is drawn from its
//   kept picture (the desktop runner would draw no frame at all).
// Level156TraceFrame/Moving: the same with the finger going back and forth between the trace's fourth
//   and fifth tiles, one move a frame: the trace, the fifth tile and the header change every frame, and
//   the kept picture is drawn again where they lie ("repainted_pixels", of 614,400) before it is shown.
// Level156FingerLift: the finger lifting off a trace across five tiles of level 156 that spells no hidden
//   word: the trace judged, the tiles let go, the header restored. Only the lift is timed; the trace
//   before it and the frames that play its animations out are not.
// Level156TraceFrame/MovingChangedAreas: the moving trace again, drawn as the runner draws it on a
//   framebuffer that keeps its pixels: only the areas that changed, cleared and drawn under the
//   scissor ("changed_pixels"), beside the minimal program drawing only three scissored rectangles of
//   21,000 pixels a frame ("anchor_changed_us") and drawing whole frames ("anchor_us").
// HomeAtRest: the home scene left alone for two seconds of real time, paced as the runner paces it
//   and drawn only where it changed; "core_percent" is the process's CPU over that time, "frame_us"
//   the CPU per frame drawn and "changed_pixels" the pixels a frame drew, beside the minimal program
//   at 60 frames a second drawing whole frames ("anchor_core_percent") and drawing only as many pixels
//   in three rectangles ("anchor_changed_core_percent").
// StarBurstFrame: a frame of the tenth level's solved panel while its star grows over the screen.
// StillLevelScreen: level 156 left alone for two seconds of real time, paced as the desktop runner
//   paces it (a frame every 1/60 s while anything moves, waiting for events while nothing does, the
//   wait slept out as a desktop display blocks in it); the
//   counter "core_percent" is the process's CPU over that time, beside the anchor paced at 60 frames a
//   second showing its picture over and over.
#include "BenchmarkMain.h"
#include "DesktopBridgeBackend.h"
#include "GlWindow.h"
#include "MinimalProgram.h"
#include "app/TilecrestApp.h"
#include "board/LetterTile.h"
#include "bridge/Bridge.h"
#include "panels/PuzzleSolvedPanel.h"
#include "rules/CustomGameVariable.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"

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

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// 0-based index of the level played in the level benchmarks.
constexpr int kLevelIndex = 155;
// The stored level index once the tenth level is counted: its solved panel bursts the star.
constexpr int kTenthLevelSolved = 10;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 960;
constexpr int kTouchId = 0;

enum class Screen { None, Home, Level, CustomBoard };

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void collectTiles(engine::Node& node, std::vector<LetterTile*>& tiles) {
    if (auto* tile = dynamic_cast<LetterTile*>(&node))
        tiles.push_back(tile);
    for (engine::Node* child : node.children())
        collectTiles(*child, tiles);
}

template <typename NodeType> NodeType* findNode(engine::Node& node) {
    if (auto* found = dynamic_cast<NodeType*>(&node))
        return found;
    for (engine::Node* child : node.children())
        if (NodeType* found = findNode<NodeType>(*child))
            return found;
    return nullptr;
}

// The centre of `tile` in design points of the whole design area, where a finger touches it.
engine::Vec2 tileCentre(const LetterTile& tile) {
    const engine::Size size = tile.contentSize();
    return tile.convertToWorldSpace({size.width / 2, size.height / 2});
}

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
        SaveData* saveData = SaveData::getInstance();
        engine::Director& director = engine::Director::instance();
        switch (screen) {
        case Screen::Home:
            director.replaceScene(HomeScene::createScene());
            break;
        case Screen::Level:
            PlaySession::current().source = BoardSource::Level;
            saveData->showHelp.asFalse();
            saveData->currentLevelIndex.asInt(kLevelIndex);
            saveData->savedLevelGame.setEmpty();
            director.replaceScene(GameScene::createScene());
            break;
        case Screen::CustomBoard:
            PlaySession::current().source = BoardSource::Custom;
            PlaySession::current().customOptions = CustomGameVariable(6, 6, false);
            saveData->savedCustomBoard.setEmpty();
            saveData->savedCustomGame.setEmpty();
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

    // One frame as the game shows it: the clock advanced, then the scene drawn whether or not it changed.
    void advanceAndDraw() {
        engine::Director& director = engine::Director::instance();
        director.setRenderer(nullptr);
        director.runFrame(director.frameInterval());
        director.setRenderer(renderer_.get());
        drawFrame();
    }

    // The minimal program's whole-process CPU per frame at the game's frame size, measured once.
    double anchorMicrosecondsPerFrame() {
        if (anchorMicroseconds_ < 0.0) {
            const MinimalProgram::Run run =
                MinimalProgram::run(kFrameWidth, kFrameHeight, MinimalProgram::background("HD"), 600);
            anchorMicroseconds_ = run.ok ? run.cpuSecondsPerFrame * 1e6 : 0.0;
        }
        return anchorMicroseconds_;
    }

    // The same, drawing only three scissored rectangles of `changedPixels` a frame.
    double anchorChangedMicrosecondsPerFrame(int changedPixels) {
        const MinimalProgram::Run run = MinimalProgram::run(
            kFrameWidth, kFrameHeight, MinimalProgram::background("HD"), 600, 0, changedPixels);
        return run.ok ? run.cpuSecondsPerFrame * 1e6 : 0.0;
    }

    // The next show() builds its scene again, even the one on stage now.
    void forget() { shown_ = Screen::None; }

    int drawCallsLastFrame() const { return renderer_->drawCallsLastFrame(); }
    int keptPicturesShownLastFrame() const { return renderer_->keptPicturesShownLastFrame(); }
    float repaintedPixelsLastFrame() const { return renderer_->repaintedPixelsLastFrame(); }
    // The pixels the last frame rendered through the director changed.
    float changedPixelsLastFrame() const {
        float pixels = 0.0f;
        for (const engine::Rect& area : renderer_->changedLastFrame())
            pixels += area.size.width * area.size.height;
        return pixels;
    }
    // Frames drawn through the director draw only what changed, as on a framebuffer that keeps its
    // pixels (the offscreen window's does); 0 draws them whole.
    void setFramebufferAge(int age) { renderer_->setFramebufferAge(age); }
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
        runAfterBenchmarks([this] { close(); });
        engine::KeyValueStore::instance().open(dataFolder_ / "settings.store");
        Bridge::setBackend(std::make_unique<DesktopBridgeBackend>(false, nullptr));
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
        settings.width = kFrameWidth;
        settings.height = kFrameHeight;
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
        if (!app_.onLaunched() || !app_.finishLaunch()) {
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
    double anchorMicroseconds_ = -1.0;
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
    state.counters["kept_pictures"] = stage.keptPicturesShownLastFrame();
    state.counters["anchor_us"] = stage.anchorMicrosecondsPerFrame();
}

// Level 156 on stage and its tiles in `tiles`; false, the benchmark skipped, when it shows no board.
bool showLevelTiles(benchmark::State& state, std::vector<LetterTile*>& tiles) {
    GameStage& stage = GameStage::instance();
    if (!stage.show(Screen::Level)) {
        state.SkipWithError(stage.error().c_str());
        return false;
    }
    collectTiles(*engine::Director::instance().runningScene(), tiles);
    if (tiles.size() < 5) {
        state.SkipWithError("level 156 shows no board");
        return false;
    }
    return true;
}

void Level156TraceFrame(benchmark::State& state, bool moving) {
    GameStage& stage = GameStage::instance();
    std::vector<LetterTile*> tiles;
    if (!showLevelTiles(state, tiles))
        return;
    engine::Director& director = engine::Director::instance();
    // Down on the first tile and across the next four in the board's order (one row), still held.
    engine::EventDispatcher& touches = director.eventDispatcher();
    touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Began, kTouchId, tileCentre(*tiles[0]));
    for (int i = 1; i < 5; ++i) {
        stage.advanceAndDraw();
        touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Moved, kTouchId, tileCentre(*tiles[i]));
    }
    // A move is counted where the finger was at the move before: moving to the fourth tile cuts the
    // trace back to it one frame later, moving to the fifth extends it again.
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            const LetterTile* target = tiles[frame % 2 == 0 ? 3 : 4];
            touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Moved, kTouchId, tileCentre(*target));
        }
        stage.advanceAndDraw();
        ++frame;
    }
    state.counters["draw_calls"] = stage.drawCallsLastFrame();
    state.counters["kept_pictures"] = stage.keptPicturesShownLastFrame();
    state.counters["repainted_pixels"] = stage.repaintedPixelsLastFrame();
    touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Cancelled, kTouchId, tileCentre(*tiles[4]));
    stage.play(1.0f);
    state.counters["anchor_us"] = stage.anchorMicrosecondsPerFrame();
}

void Level156FingerLift(benchmark::State& state) {
    GameStage& stage = GameStage::instance();
    std::vector<LetterTile*> tiles;
    if (!showLevelTiles(state, tiles))
        return;
    engine::Director& director = engine::Director::instance();
    engine::EventDispatcher& touches = director.eventDispatcher();
    using TouchPhase = engine::EventDispatcher::TouchPhase;
    director.setRenderer(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        touches.dispatchTouch(TouchPhase::Began, kTouchId, tileCentre(*tiles[0]));
        for (int i = 1; i < 5; ++i)
            touches.dispatchTouch(TouchPhase::Moved, kTouchId, tileCentre(*tiles[i]));
        state.ResumeTiming();
        touches.dispatchTouch(TouchPhase::Ended, kTouchId, tileCentre(*tiles[4]));
        state.PauseTiming();
        // The wrong trace's flash and the header's slide play out before the next trace.
        for (int frame = 0; frame < 40; ++frame)
            director.runFrame(director.frameInterval());
        state.ResumeTiming();
    }
    director.setRenderer(stage.renderer());
    if (tiles[0]->isDisabled())
        state.SkipWithError("the trace found a word: the lift measured is not a wrong one");
}

void Level156TraceChangedAreas(benchmark::State& state) {
    GameStage& stage = GameStage::instance();
    std::vector<LetterTile*> tiles;
    if (!showLevelTiles(state, tiles))
        return;
    engine::Director& director = engine::Director::instance();
    stage.setFramebufferAge(1);
    engine::EventDispatcher& touches = director.eventDispatcher();
    touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Began, kTouchId, tileCentre(*tiles[0]));
    for (int i = 1; i < 5; ++i) {
        director.runFrame(director.frameInterval());
        touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Moved, kTouchId, tileCentre(*tiles[i]));
    }
    stage.play(0.2f);
    int frame = 0;
    double changedPixels = 0.0;
    for (auto _ : state) {
        const LetterTile* target = tiles[frame % 2 == 0 ? 3 : 4];
        touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Moved, kTouchId, tileCentre(*target));
        director.runFrame(director.frameInterval());
        glFinish();
        changedPixels += stage.changedPixelsLastFrame();
        ++frame;
    }
    state.counters["draw_calls"] = stage.drawCallsLastFrame();
    state.counters["changed_pixels"] = changedPixels / std::max(frame, 1);
    touches.dispatchTouch(engine::EventDispatcher::TouchPhase::Cancelled, kTouchId, tileCentre(*tiles[4]));
    stage.play(1.0f);
    stage.setFramebufferAge(0);
    state.counters["anchor_us"] = stage.anchorMicrosecondsPerFrame();
    state.counters["anchor_changed_us"] = stage.anchorChangedMicrosecondsPerFrame(21000);
}

// The runner's pacing over `seconds` of real time: a frame every 1/60 s while anything moves, waiting
// for events while nothing does. Returns the process's CPU over that time, in percent of a core.
double pacedAsTheRunner(double seconds, unsigned long& framesDrawn, double& changedPixels) {
    using Clock = std::chrono::steady_clock;
    engine::Director& director = engine::Director::instance();
    const auto interval = std::chrono::duration<double>(director.frameInterval());
    const double cpuStart = processCpuSeconds();
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    framesDrawn = 0;
    changedPixels = 0.0;
    while (Clock::now() < end) {
        const Clock::time_point frameStart = Clock::now();
        const unsigned long drawn = director.framesDrawn();
        director.runFrame(director.frameInterval());
        if (director.framesDrawn() != drawn) {
            glFinish();
            ++framesDrawn;
            changedPixels += GameStage::instance().changedPixelsLastFrame();
        }
        // The runner sleeps until input when nothing moves, else until the next frame is due.
        const bool still = director.isIdle() && !director.needsDrawing();
        const auto due = still ? end : frameStart + interval;
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        // The runner waits in SDL_WaitEventTimeout, which blocks on a desktop's display (X11,
        // Wayland) but polls every millisecond under SDL's offscreen driver, a few percent of a
        // core of SDL's own. Nothing can arrive here, so sleep the same time as a display would.
        if (rest.count() > 0)
            SDL_Delay(static_cast<Uint32>(rest.count()));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return 100.0 * (processCpuSeconds() - cpuStart) / wall;
}

double anchorCorePercent(const MinimalProgram::Run& anchor, int frames) {
    return anchor.ok && anchor.frameLoopSeconds > 0.0
               ? 100.0 * anchor.cpuSecondsPerFrame * frames / anchor.frameLoopSeconds
               : 0.0;
}

void HomeAtRest(benchmark::State& state) {
    GameStage& stage = GameStage::instance();
    if (!stage.show(Screen::Home)) {
        state.SkipWithError(stage.error().c_str());
        return;
    }
    stage.setFramebufferAge(1);
    stage.play(0.2f);
    double corePercent = 0.0;
    unsigned long frames = 0;
    double changedPixels = 0.0;
    double cpuPerFrame = 0.0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        corePercent = pacedAsTheRunner(2.0, frames, changedPixels);
        cpuPerFrame = (processCpuSeconds() - cpuStart) / static_cast<double>(std::max(frames, 1ul));
    }
    stage.setFramebufferAge(0);
    const int averageChanged = static_cast<int>(changedPixels / static_cast<double>(std::max(frames, 1ul)));
    state.counters["core_percent"] = corePercent;
    state.counters["frame_us"] = cpuPerFrame * 1e6;
    state.counters["frames_drawn"] = static_cast<double>(frames);
    state.counters["draw_calls"] = stage.drawCallsLastFrame();
    state.counters["changed_pixels"] = averageChanged;
    const MinimalProgram::Run whole =
        MinimalProgram::run(kFrameWidth, kFrameHeight, MinimalProgram::background("HD"), 120, 60);
    const MinimalProgram::Run changed = MinimalProgram::run(
        kFrameWidth, kFrameHeight, MinimalProgram::background("HD"), 120, 60, std::max(averageChanged, 1));
    state.counters["anchor_core_percent"] = anchorCorePercent(whole, 120);
    state.counters["anchor_changed_core_percent"] = anchorCorePercent(changed, 120);
}

void StarBurstFrame(benchmark::State& state) {
    GameStage& stage = GameStage::instance();
    if (!stage.show(Screen::Level)) {
        state.SkipWithError(stage.error().c_str());
        return;
    }
    engine::Director& director = engine::Director::instance();
    auto* panel = findNode<PuzzleSolvedPanel>(*director.runningScene());
    if (!panel) {
        state.SkipWithError("the level scene has no solved panel");
        return;
    }
    // The panel as the tenth level's solve opens it; its star starts growing after one second and
    // grows for two. The measured frames are those of its growth.
    SaveData::getInstance()->currentLevelIndex.asInt(kTenthLevelSolved);
    panel->open(0);
    stage.play(1.2f);
    for (auto _ : state)
        stage.advanceAndDraw();
    state.counters["draw_calls"] = stage.drawCallsLastFrame();
    state.counters["kept_pictures"] = stage.keptPicturesShownLastFrame();
    state.counters["repainted_pixels"] = stage.repaintedPixelsLastFrame();
    state.counters["anchor_us"] = stage.anchorMicrosecondsPerFrame();
    // The next benchmark starts from a fresh level scene.
    stage.forget();
}

void StillLevelScreen(benchmark::State& state) {
    GameStage& stage = GameStage::instance();
    if (!stage.show(Screen::Level)) {
        state.SkipWithError(stage.error().c_str());
        return;
    }
    double corePercent = 0.0;
    unsigned long frames = 0;
    double changedPixels = 0.0;
    for (auto _ : state)
        corePercent = pacedAsTheRunner(2.0, frames, changedPixels);
    const MinimalProgram::Run anchor =
        MinimalProgram::run(kFrameWidth, kFrameHeight, MinimalProgram::background("HD"), 120, 60);
    state.counters["core_percent"] = corePercent;
    state.counters["anchor_core_percent"] = anchorCorePercent(anchor, 120);
}

BENCHMARK_CAPTURE(SceneUpdate, HomeScene, Screen::Home)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneDraw, HomeScene, Screen::Home)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneUpdate, Level156, Screen::Level)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneDraw, Level156, Screen::Level)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Level156TraceFrame, Held, false)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Level156TraceFrame, Moving, true)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Level156FingerLift)->Iterations(300)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Level156TraceChangedAreas)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StillLevelScreen)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HomeAtRest)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// The star grows for two seconds: the frames measured stay inside its growth.
BENCHMARK(StarBurstFrame)->Iterations(90)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneUpdate, CustomBoard6x6, Screen::CustomBoard)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneDraw, CustomBoard6x6, Screen::CustomBoard)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
