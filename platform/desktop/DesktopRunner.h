#pragma once

#include "GlWindow.h"
#include "RunnerOptions.h"
#include "ScriptCommand.h"
#include "SdlEventTranslator.h"

#include "engine/core/Vec2.h"

#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class Application;
class GlRenderer;
} // namespace engine

// Runs an application object on the desktop: SDL2 window (or an offscreen one), GLES 2 renderer,
// SDL_mixer sound, the player's data folder, mouse and touch input, the back key, and the frame loop.
// With a script or a monkey count it plays those on the virtual clock instead of waiting for a player.
class DesktopRunner {
public:
    static constexpr int kExitSuccess = 0;
    static constexpr int kExitScriptFailed = 1;
    static constexpr int kExitStartFailed = 2;

    // Reads the command line (argv[0] is the program). False when the process should end at once, with
    // `exitCode` set: after printing the usage for --help (0), or a bad argument and the usage (2).
    static bool parseArguments(int argc, char** argv, RunnerOptions& options, int& exitCode);

    explicit DesktopRunner(RunnerOptions options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Starts `app` and runs it until the window is closed, the script ends or a step fails. Returns the
    // process exit code; every failure is explained on stderr first.
    int run(engine::Application& app);

    // Called after every frame of a script or monkey run; false, with the reason in `failure`, ends the
    // run as failed at the command being played (--check-invariants installs the game's checks here).
    using FrameCheck = std::function<bool(std::string& failure)>;
    void setFrameCheck(FrameCheck check) { frameCheck_ = std::move(check); }

private:
    bool start(engine::Application& app, std::string& error);
    void stop();
    int runInteractive(engine::Application& app);
    int runCommands(engine::Application& app, const std::vector<ScriptCommand>& commands);
    // One frame of `dt` seconds: events, the director's frame with drawing, the GL error check.
    void advanceFrame(engine::Application& app, float dt);
    bool screenshot(const std::string& path, std::string& error);
    void handleEvent(engine::Application& app, const SDL_Event& event);
    // Scripted window input, through the same event handling as a player's: the window resized to
    // `size` (window units), and a left click at `windowPoint` (window units, origin top-left).
    bool resizeWindow(engine::Application& app, engine::Size size, std::string& error);
    void click(engine::Application& app, engine::Vec2 windowPoint);

    RunnerOptions options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    bool sdlStarted_ = false;
    bool quitRequested_ = false;
    SdlEventTranslator events_;
    int glErrorsAtStart_ = 0;
    FrameCheck frameCheck_;
};
