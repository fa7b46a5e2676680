#pragma once

#include "ApplicationFolders.h"
#include "DataFolderLock.h"
#include "GlWindow.h"
#include "LinkLauncher.h"
#include "NoticeOverlay.h"
#include "RunnerOptions.h"
#include "SaveProblemNotice.h"
#include "ScriptCommand.h"
#include "SdlEventTranslator.h"
#include "WindowPlacementFile.h"

#include "engine/core/Vec2.h"

#include <functional>
#include <memory>
#include <optional>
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
    // A run ended by a signal exits with kExitSignalBase + the signal number.
    static constexpr int kExitSignalBase = 128;

    // Reads the command line (argv[0] is the program). False when the process should end at once, with
    // `exitCode` set: after printing the usage for --help (0), or a bad argument and the usage (2).
    static bool parseArguments(int argc, char** argv, RunnerOptions& options, int& exitCode);

    DesktopRunner(RunnerOptions options, ApplicationFolders folders);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Starts `app` and runs it until the window is closed, the script ends, a step fails or SIGTERM or
    // SIGINT arrives. Returns the process exit code; every failure is explained on stderr first. A run
    // whose last store write failed ends with kExitScriptFailed (when nothing worse happened) and a last
    // line naming the file and the reason.
    int run(engine::Application& app);

    // Platform notices over the game (see NoticeOverlay).
    NoticeOverlay& notices() { return notices_; }
    // A short notice from the platform layer, e.g. that this computer lacks what a button asked for.
    static constexpr float kPlatformNoticeSeconds = 2.0f;
    void showPlatformNotice(const std::string& text) { notices_.show(text, kPlatformNoticeSeconds); }
    // Opens a web page or a "mailto:" address with the desktop's handler; the player is told when there
    // is none.
    void openLink(const std::string& link);
    // Puts `text` on the system clipboard; false when there is none (a headless run, no display).
    bool copyToClipboard(const std::string& text);

    // Called after every frame of a script or monkey run; false, with the reason in `failure`, ends the
    // run as failed at the command being played (--check-invariants installs the game's checks here).
    using FrameCheck = std::function<bool(std::string& failure)>;
    void setFrameCheck(FrameCheck check) { frameCheck_ = std::move(check); }
    // What the script command `board` prints: the game's board on screen, as text.
    void setBoardDescription(std::function<std::string()> describe) {
        boardDescription_ = std::move(describe);
    }
    // What the script command `verdict` prints: the game's verdict on the last finished trace.
    void setVerdictSource(std::function<std::string()> verdict) { verdictSource_ = std::move(verdict); }

private:
    bool start(engine::Application& app, std::string& error);
    void stop();
    // The last store write, a signal that ended the run: turns the run's own exit code into the
    // process's.
    int finish(int exitCode);
    int runInteractive(engine::Application& app);
    // Plays `commands`, then each batch `nextBatch` puts in their place until it gives none (a monkey
    // run comes in batches, so that its memory does not grow with its length).
    int runCommands(engine::Application& app, std::vector<ScriptCommand>& commands,
                    const std::function<bool(std::vector<ScriptCommand>&)>& nextBatch = {});
    // One frame of `dt` seconds of real time: events, the notices, the director's frame step, and the
    // picture shown when the frame was drawn. Returns whether it was drawn.
    bool advanceFrame(engine::Application& app, float dt);
    // Times the notices shown over the game and the save-problem check that raises them; a notice that
    // came or went asks for the frame to be drawn again.
    void updateNotices(float dt);
    bool screenshot(const std::string& path, std::string& error);
    bool stopRequested() const;
    // The window as the player left it last time, when that place is still on a screen.
    void restoreWindow(GlWindow::Settings& settings) const;
    void rememberWindow() const;
    void showLinkFailure(const std::string& link);
    void handleEvent(engine::Application& app, const SDL_Event& event);
    // Scripted window input, through the same event handling as a player's: the window resized to
    // `size` (window units), and a left click at `windowPoint` (window units, origin top-left).
    bool resizeWindow(engine::Application& app, engine::Size size, std::string& error);
    void click(engine::Application& app, engine::Vec2 windowPoint);
    // A key pressed and let go, by SDL's key name ("Shift+" before it for Shift); false for a name SDL
    // does not know.
    bool pressKey(engine::Application& app, const std::string& name, std::string& error);

    RunnerOptions options_;
    ApplicationFolders folders_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    bool sdlStarted_ = false;
    bool quitRequested_ = false;
    // The game used the last Escape that went down (it dropped a trace): its coming up is no back key.
    bool escapeUsed_ = false;
    SdlEventTranslator events_;
    int glErrorsAtStart_ = 0;
    FrameCheck frameCheck_;
    std::function<std::string()> boardDescription_;
    std::function<std::string()> verdictSource_;
    DataFolderLock dataFolderLock_;
    NoticeOverlay notices_;
    // The notice text of the last frame drawn.
    std::string noticeDrawn_;
    std::optional<WindowPlacementFile> windowFile_; // windowed runs only
    LinkLauncher links_;
    std::unique_ptr<SaveProblemNotice> saveProblems_;
};
