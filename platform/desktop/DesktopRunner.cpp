#include "DesktopRunner.h"

#include "CommandLine.h"
#include "FrameShot.h"
#include "MonkeyScript.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "SeatlessWayland.h"
#include "StandardDescriptors.h"
#include "StopSignals.h"

#include "engine/audio/MixerSoundBackend.h"
#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlError.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <random>
#include <unistd.h>

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 960;
// A monkey run makes its events this many at a time.
constexpr int kMonkeyBatchEvents = 1000;
// How long a still screen sleeps for input before it looks at its stop flag and clocks again.
constexpr int kStillWaitMilliseconds = 250;
// The runner's own file in the data folder: where the window was, how large, whether fullscreen.
constexpr const char* kWindowFile = "window.placement";
// The platform's notices are set in the game's plain text face.
constexpr const char* kNoticeFont = "fonts/GothamMedium.ttf";

// The default window: portrait 640 x 960, shrunk to fit the screen's usable area.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    const float room = 0.95f;
    const float scale = std::min({1.0f, room * static_cast<float>(usable.w) / static_cast<float>(width),
                                  room * static_cast<float>(usable.h) / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
}

std::string sdlVersionText(const SDL_version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

// Where SDL would crash on a Wayland compositor without a seat, points SDL at the other video drivers
// asked for; false, with the reason, when Wayland is all that was asked for.
bool avoidSeatlessWayland(std::string& error) {
    SDL_version linked;
    SDL_GetVersion(&linked);
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string requested = hint ? hint : "";
    if (!SeatlessWayland::crashesSdl(linked.major, linked.minor, linked.patch) ||
        !SeatlessWayland::mayChooseWayland(requested) || !SeatlessWayland::compositorHasNoSeat())
        return true;
    std::string problem = "the Wayland compositor offers no seat (no keyboard, pointer or touch), and SDL ";
    problem += sdlVersionText(linked) + " crashes starting on Wayland without one";
    const std::string others = SeatlessWayland::otherDrivers(requested);
    if (others.empty()) {
        error = problem + "; ask for another video driver (SDL_VIDEODRIVER=x11), use SDL 2.30 or later, or "
                          "pass --headless";
        return false;
    }
    engine::Log::warning("Not on Wayland: " + problem + ". Trying the video drivers " + others);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, others.c_str(), SDL_HINT_OVERRIDE);
    return true;
}

std::vector<WindowPlacement::Area> screenAreas() {
    std::vector<WindowPlacement::Area> screens;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0)
            screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return screens;
}

} // namespace

bool DesktopRunner::parseArguments(int argc, char** argv, RunnerOptions& options, int& exitCode) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "tilecrest";
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    std::string error;
    if (!CommandLine::parse(arguments, options, error)) {
        std::cerr << program << ": " << error << "\n" << CommandLine::usage(program);
        exitCode = kExitStartFailed;
        return false;
    }
    if (options.showHelp) {
        std::cout << CommandLine::usage(program);
        exitCode = kExitSuccess;
        return false;
    }
    return true;
}

DesktopRunner::DesktopRunner(RunnerOptions options, ApplicationFolders folders)
    : options_(std::move(options)), folders_(std::move(folders)), notices_(kNoticeFont) {}

DesktopRunner::~DesktopRunner() {
    stop();
}

int DesktopRunner::run(engine::Application& app) {
    StandardDescriptors::makeValid();
    StopSignals::install();
    std::vector<ScriptCommand> commands;
    if (!options_.scriptFile.empty()) {
        std::string text;
        std::string readError;
        if (!Script::readFile(options_.scriptFile, text, readError)) {
            std::cerr << "tilecrest: cannot use the script " << options_.scriptFile.string() << ": "
                      << readError << '\n';
            return kExitStartFailed;
        }
        Script::Error error;
        if (!Script::parse(text, commands, error)) {
            std::cerr << options_.scriptFile.string() << ": line " << error.line << ": " << error.message
                      << '\n';
            return kExitScriptFailed;
        }
    }

    std::string error;
    if (!start(app, error)) {
        std::cerr << "tilecrest: " << error << '\n';
        stop();
        return kExitStartFailed;
    }
    if (!app.onLaunched() || !app.finishLaunch()) {
        std::cerr << "tilecrest: the game could not start (see the log above)\n";
        stop();
        return kExitStartFailed;
    }

    int exitCode = kExitSuccess;
    if (options_.monkeyEvents) {
        const std::uint64_t seed = options_.seed ? *options_.seed : std::random_device()();
        std::cout << "monkey: " << *options_.monkeyEvents << " events"
                  << (options_.fastFingers ? " (fast fingers)" : "") << ", seed " << seed << std::endl;
        MonkeyScript monkey(seed, engine::Director::instance().visibleSize(), options_.fastFingers);
        int eventsLeft = *options_.monkeyEvents;
        const auto nextBatch = [&monkey, &eventsLeft](std::vector<ScriptCommand>& batch) {
            if (eventsLeft <= 0)
                return false;
            const int events = std::min(eventsLeft, kMonkeyBatchEvents);
            eventsLeft -= events;
            monkey.next(events, batch);
            return true;
        };
        nextBatch(commands);
        exitCode = runCommands(app, commands, nextBatch);
    } else if (!options_.scriptFile.empty()) {
        exitCode = runCommands(app, commands);
    } else {
        exitCode = runInteractive(app);
    }
    rememberWindow();
    exitCode = finish(exitCode);
    stop();
    return exitCode;
}

int DesktopRunner::finish(int exitCode) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    if (store.hasUnsavedChanges())
        store.flush();
    if (const int signal = StopSignals::received()) {
        std::cerr << "tilecrest: stopped by signal " << signal << " (" << strsignal(signal) << ")\n";
        exitCode = kExitSignalBase + signal;
    }
    // Last, so that it is the line a player or a script sees.
    const engine::KeyValueStore::WriteResult& last = store.lastWrite();
    if (!last.written) {
        std::cerr << "tilecrest: progress not saved: cannot write " << last.file.string() << ": "
                  << last.reason << '\n';
        if (exitCode == kExitSuccess)
            exitCode = kExitScriptFailed;
    }
    return exitCode;
}

bool DesktopRunner::start(engine::Application& app, std::string& error) {
    if (options_.seed)
        engine::Random::instance().seed(*options_.seed);
    engine::AssetFiles& assets = engine::AssetFiles::instance();
    assets.setRoot(folders_.assetRoot(options_.assetRoot));
    std::error_code ignored;
    if (assets.root().empty() || !std::filesystem::is_directory(assets.root(), ignored)) {
        error = "cannot find the game's content folder" +
                (assets.root().empty() ? std::string() : " (" + assets.root().string() + ")") +
                "; pass --assets DIR";
        return false;
    }
    engine::Log::info("Content: " + assets.root().string());
    // Progress that cannot be saved would be lost silently: refuse to start instead.
    const std::filesystem::path dataDirectory = folders_.dataDirectory(options_.dataDirectory);
    if (dataDirectory.empty()) {
        error = "no folder to save games in: there is no home folder (HOME is not set) and the working "
                "folder is gone; pass --data-dir DIR";
        return false;
    }
    std::error_code folderError;
    std::filesystem::create_directories(dataDirectory, folderError);
    if (folderError || ::access(dataDirectory.c_str(), W_OK) != 0) {
        error = "cannot save games in " + dataDirectory.string() + ": " +
                (folderError ? folderError.message() : std::string(std::strerror(errno))) +
                "; pass --data-dir DIR";
        return false;
    }
    // Two copies on one folder would each write their whole store over the other's.
    if (!dataFolderLock_.acquire(dataDirectory, error))
        return false;
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    if (!store.open(dataDirectory / "settings.store")) {
        error = store.openError();
        return false;
    }
    saveProblems_ = std::make_unique<SaveProblemNotice>(store, notices_);

    if (options_.headless) {
        // Mesa draws through EGL into an offscreen surface: no display server needed. Override, so a
        // stray SDL_VIDEODRIVER in the environment cannot put a window on screen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // StopSignals handles SIGTERM and SIGINT, in scripted runs too; SDL's own would only post a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A player who clicks a button of the window behind another program means that button; SDL would
    // drop the click that brings the window to the front.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!options_.headless && !avoidSeatlessWayland(error))
        return false;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("SDL_image cannot read PNG files: ") + IMG_GetError();
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }

    int width = options_.frameWidth.value_or(kDefaultWidth);
    int height = options_.frameHeight.value_or(kDefaultHeight);
    if (!options_.frameWidth && !options_.headless)
        fitToScreen(width, height);
    GlWindow::Settings settings;
    settings.title = app.windowTitle();
    settings.surface = app.surfaceAttributes();
    settings.width = width;
    settings.height = height;
    settings.visible = !options_.headless;
    // A size given on the command line is a request for this run, not the player's window.
    if (!options_.headless && !options_.frameWidth) {
        windowFile_.emplace(dataDirectory / kWindowFile);
        restoreWindow(settings);
    }
    window_ = GlWindow::open(settings, error);
    if (!window_)
        return false;
    if (const std::string icon = app.windowIcon(); !icon.empty() && !options_.headless) {
        std::string iconError;
        if (!window_->setIcon(assets.fullPath(icon), iconError))
            engine::Log::warning("The window has no icon: " + iconError);
    }

    std::string rendererError;
    renderer_ = engine::GlRenderer::create(rendererError);
    if (!renderer_) {
        error = "the GL context cannot run the renderer: " + rendererError;
        return false;
    }
    glErrorsAtStart_ = engine::GlError::errorCount();

    // The sound device opens beside the first frames: no start waits on it.
    engine::SoundEffects& sound = engine::SoundEffects::instance();
    if (options_.headless)
        sound.setBackend(std::make_unique<engine::SilentSoundBackend>());
    else
        sound.openInBackground(engine::MixerSoundBackend::openOnOwnThread);

    engine::Director& director = engine::Director::instance();
    director.frameSizeChanged(window_->drawableSize());
    director.setRenderer(renderer_.get());
    director.setOverlay(
        [this](engine::Renderer& renderer) { notices_.draw(renderer, engine::Director::instance()); });
    return true;
}

void DesktopRunner::stop() {
    saveProblems_.reset();
    engine::Director& director = engine::Director::instance();
    director.setOverlay(nullptr);
    notices_.releaseNodes();
    if (director.renderer() == renderer_.get())
        director.setRenderer(nullptr);
    if (renderer_ || window_) {
        director.reset();
        engine::AutoreleasePool::instance().drain();
    }
    engine::SoundEffects::instance().setBackend(std::make_unique<engine::SilentSoundBackend>());
    renderer_.reset();
    window_.reset();
    if (sdlStarted_) {
        engine::FontLibrary::instance().clear();
        if (TTF_WasInit())
            TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        sdlStarted_ = false;
    }
}

bool DesktopRunner::advanceFrame(engine::Application& app, float dt) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Scripts own the input of scripted runs; only a close request is honoured.
        if (options_.usesVirtualClock()) {
            if (event.type == SDL_QUIT)
                quitRequested_ = true;
            continue;
        }
        handleEvent(app, event);
    }
    // Sound opened in the background takes over (or says it is off) even while the game plays none.
    engine::SoundEffects::instance().takeOpenedBackend();
    engine::Director& director = engine::Director::instance();
    if (!director.isAnimating())
        return false;
    // A headless script shows nobody its frames: after the first (which proves the GL path works
    // before the script goes on), only a shot draws one (screenshot() draws the state as it is), so the
    // software GL renders the run's pictures, not its every frame.
    const bool showsFrames = !options_.headless || options_.scriptFile.empty() || director.framesDrawn() == 0;
    updateNotices(dt);
    if (!showsFrames)
        director.setRenderer(nullptr);
    // Where the window keeps its last frame, only what changed is drawn and shown.
    renderer_->setFramebufferAge(window_->framebufferAge());
    const bool drawn = director.stepFrame(dt);
    if (!showsFrames)
        director.setRenderer(renderer_.get());
    if (drawn)
        window_->present(renderer_->changedLastFrame(), renderer_->lastFrameWasWhole());
    return drawn;
}

void DesktopRunner::updateNotices(float dt) {
    if (saveProblems_)
        saveProblems_->update(dt);
    for (const std::string& link : links_.finishedInFailure())
        showLinkFailure(link);
    notices_.update(dt);
    // The notice is drawn over the scene, outside its nodes: the director cannot see it change.
    if (notices_.text() != noticeDrawn_) {
        noticeDrawn_ = notices_.text();
        engine::Director::instance().requestRedraw();
    }
}

bool DesktopRunner::screenshot(const std::string& path, std::string& error) {
    engine::Director& director = engine::Director::instance();
    // Draw the state as it is now (after the touches since the last frame, or after frames that were
    // not drawn because nothing changed), without moving time.
    renderer_->setFramebufferAge(window_->framebufferAge());
    director.drawScene();
    const engine::Size frame = director.frameSize();
    const std::filesystem::path file(path);
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    return FrameShot::save(static_cast<int>(frame.width), static_cast<int>(frame.height), file, error);
}

int DesktopRunner::runCommands(engine::Application& app, std::vector<ScriptCommand>& commands,
                               const std::function<bool(std::vector<ScriptCommand>&)>& nextBatch) {
    engine::Director& director = engine::Director::instance();
    ScriptPlayer::Stage stage;
    std::string checkFailure;
    stage.advanceFrame = [this, &app, &director, &checkFailure] {
        advanceFrame(app, director.frameInterval());
        if (frameCheck_ && checkFailure.empty() && !frameCheck_(checkFailure) && checkFailure.empty())
            checkFailure = "the frame check failed";
    };
    stage.screenshot = [this](const std::string& path, std::string& error) {
        return screenshot(path, error);
    };
    stage.stopRequested = [this, &checkFailure] { return !checkFailure.empty() || stopRequested(); };
    stage.resize = [this, &app](engine::Size size, std::string& error) {
        return resizeWindow(app, size, error);
    };
    stage.click = [this, &app](engine::Vec2 windowPoint) { click(app, windowPoint); };
    stage.key = [this, &app](const std::string& name, std::string& error) {
        return pressKey(app, name, error);
    };
    stage.describeBoard = boardDescription_;
    stage.verdict = verdictSource_;
    ScriptPlayer player(stage, std::cout);
    int failedLine = 0;
    std::string reason;
    bool played = player.play(commands, failedLine, reason);
    while (played && !player.hasQuit() && nextBatch && nextBatch(commands))
        played = player.play(commands, failedLine, reason);
    const std::string source = options_.monkeyEvents ? std::string("monkey") : options_.scriptFile.string();
    if (!played && StopSignals::received() && checkFailure.empty())
        return kExitSuccess; // finish() turns the signal into the exit status
    if (!played) {
        if (!checkFailure.empty())
            reason = "invariant broken: " + checkFailure;
        std::cerr << source << (options_.monkeyEvents ? ": event " : ": line ") << failedLine << ": "
                  << reason << '\n';
        return kExitScriptFailed;
    }
    const int glErrors = engine::GlError::errorCount() - glErrorsAtStart_;
    if (glErrors > 0) {
        std::cerr << source << ": " << glErrors << " GL error(s) while running (see the log above)\n";
        return kExitScriptFailed;
    }
    return kExitSuccess;
}

int DesktopRunner::runInteractive(engine::Application& app) {
    engine::Director& director = engine::Director::instance();
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!stopRequested()) {
        if (!director.isAnimating()) {
            // Stopped (minimised or hidden): sleep until something happens.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 200))
                handleEvent(app, event);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const bool drawn =
            advanceFrame(app, static_cast<float>(static_cast<double>(now - last) / ticksPerSecond));
        last = now;
        if (!drawn && director.isIdle() && !director.needsDrawing()) {
            // Nothing moves and nothing waits on the game's clock: sleep until the player does
            // something. The wait is cut short now and then, so that a stop signal is seen and the
            // notices' and save retries' clocks move on (a frame that changes nothing draws nothing).
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kStillWaitMilliseconds)) {
                handleEvent(app, event);
                // What the event starts begins from now, not from the last frame before the wait.
                last = SDL_GetPerformanceCounter();
            }
            continue;
        }
        // With vsync the swap has already waited for the screen; without it (or where the driver only
        // pretends), sleep out the rest of the frame rather than spin. A frame that drew nothing
        // waits for input instead, so a touch on a still screen is answered at once.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        const double rest = director.frameInterval() - spent;
        if (rest <= 0.002)
            continue;
        SDL_Event event;
        if (drawn)
            SDL_Delay(static_cast<Uint32>(rest * 1000.0));
        else if (SDL_WaitEventTimeout(&event, static_cast<int>(rest * 1000.0)))
            handleEvent(app, event);
    }
    return kExitSuccess;
}

void DesktopRunner::restoreWindow(GlWindow::Settings& settings) const {
    const std::optional<WindowPlacement> saved = windowFile_->load();
    if (!saved)
        return;
    if (!saved->isOnScreen(screenAreas())) {
        engine::Log::info("The window's last place is on no screen now; it opens in the middle");
        return;
    }
    const WindowPlacement fitted =
        saved->fittedTo(screenAreas(), settings.minimumWidth, settings.minimumHeight);
    settings.x = fitted.x;
    settings.y = fitted.y;
    settings.width = fitted.width;
    settings.height = fitted.height;
    settings.fullscreen = fitted.fullscreen;
}

void DesktopRunner::rememberWindow() const {
    if (windowFile_ && window_)
        windowFile_->save(window_->placement());
}

void DesktopRunner::openLink(const std::string& link) {
    if (!links_.open(link))
        showLinkFailure(link);
}

bool DesktopRunner::copyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::warning(std::string("Clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

void DesktopRunner::showLinkFailure(const std::string& link) {
    showPlatformNotice(link.rfind("mailto:", 0) == 0 ? "No mail program could be opened on this computer."
                                                     : "No web browser could be opened on this computer.");
}

bool DesktopRunner::stopRequested() const {
    return quitRequested_ || StopSignals::received() != 0;
}

void DesktopRunner::handleEvent(engine::Application& app, const SDL_Event& event) {
    using Kind = SdlEventTranslator::Action::Kind;
    engine::Director& director = engine::Director::instance();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        director.requestRedraw(); // the window system lost the picture
    const SdlEventTranslator::Window window{window_->id(), window_->windowSize(), window_->drawableSize()};
    const SdlEventTranslator::Action action = events_.translate(event, window);
    switch (action.kind) {
    case Kind::Touch:
        director.eventDispatcher().dispatchTouch(action.phase, action.touchId,
                                                 director.frameToDesign(action.framePixel));
        break;
    case Kind::Key: {
        const bool used = director.eventDispatcher().dispatchKeyPress(action.key);
        if (action.key.code == engine::KeyPress::Code::Escape)
            escapeUsed_ = used;
        break;
    }
    case Kind::Back:
        if (escapeUsed_)
            escapeUsed_ = false;
        else
            director.eventDispatcher().dispatchKey(engine::Key::Back);
        break;
    case Kind::Background:
        app.onBackground();
        break;
    case Kind::Foreground:
        app.onForeground();
        break;
    case Kind::Resize:
        director.frameSizeChanged(window.drawableSize);
        break;
    case Kind::Quit:
        quitRequested_ = true;
        break;
    case Kind::ToggleFullscreen:
        window_->setFullscreen(!window_->isFullscreen());
        break;
    case Kind::None:
        break;
    }
}

bool DesktopRunner::resizeWindow(engine::Application& app, engine::Size size, std::string& error) {
    const engine::Size before = window_->windowSize();
    window_->resize(size);
    if (window_->windowSize() == before)
        return true; // already that size (or held at its minimum): nothing to report
    // The window reports its new size as an event, which takes the same path as a player's resize.
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            resized = true;
        if (event.type == SDL_WINDOWEVENT)
            handleEvent(app, event);
        else if (event.type == SDL_QUIT)
            quitRequested_ = true;
    }
    if (!resized) {
        error = "the window did not report a new size";
        return false;
    }
    return true;
}

bool DesktopRunner::pressKey(engine::Application& app, const std::string& name, std::string& error) {
    const std::string shiftPrefix = "Shift+";
    const bool shift =
        name.size() > shiftPrefix.size() && name.compare(0, shiftPrefix.size(), shiftPrefix) == 0;
    const std::string keyName = shift ? name.substr(shiftPrefix.size()) : name;
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (key == SDLK_UNKNOWN) {
        error = "SDL knows no key named \"" + keyName + "\"";
        return false;
    }
    SDL_Event event{};
    event.key.windowID = window_->id();
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    handleEvent(app, event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    handleEvent(app, event);
    return true;
}

void DesktopRunner::click(engine::Application& app, engine::Vec2 windowPoint) {
    SDL_Event event{};
    event.button.windowID = window_->id();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(windowPoint.x);
    event.button.y = static_cast<Sint32>(windowPoint.y);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    handleEvent(app, event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    handleEvent(app, event);
}
