#pragma once

#include "ScriptCommand.h"

#include "engine/core/Size.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Plays script commands against the running game: touches and the back key go through the director's
// event dispatcher, time moves one frame interval per frame, stored values come from the key-value
// store. How a frame is advanced and how a screenshot is taken is the runner's business.
class ScriptPlayer {
public:
    struct Stage {
        std::function<void()> advanceFrame;
        // Writes a PNG of the current frame; false with the reason in `error`.
        std::function<bool(const std::string& path, std::string& error)> screenshot;
        // True once the run must end early (the window was closed); may be left empty.
        std::function<bool()> stopRequested;
        // Resizes the window to `size` (window units) through the runner's resize path; false with the
        // reason in `error`. Left empty, `resize` fails.
        std::function<bool(engine::Size size, std::string& error)> resize;
        // A mouse click at `windowPoint` (window units, origin top-left) as the window reports it. Left
        // empty, `click` fails.
        std::function<void(engine::Vec2 windowPoint)> click;
        // A key pressed and let go, named as SDL names keys ("Shift+Tab" for Shift); false with the
        // reason in `error`. Left empty, `key` fails.
        std::function<bool(const std::string& name, std::string& error)> key;
        // The board on screen as text, empty while there is none; left empty, `board` prints nothing.
        std::function<std::string()> describeBoard;
        // The game's verdict on the last finished trace, as `verdict` prints it ("none" before any).
        // Left empty, `verdict` prints none.
        std::function<std::string()> verdict;
    };

    ScriptPlayer(Stage stage, std::ostream& output);

    // Runs the commands until the end or `quit`. False at the first command that fails, with that
    // command's line in `failedLine` and what went wrong in `reason`.
    bool play(const std::vector<ScriptCommand>& commands, int& failedLine, std::string& reason);
    // Whether a `quit` command ended the play.
    bool hasQuit() const { return quit_; }

private:
    bool playOne(const ScriptCommand& command, std::string& reason);
    bool stopRequested() const { return stage_.stopRequested && stage_.stopRequested(); }

    Stage stage_;
    std::ostream& output_;
    bool fingerDown_ = false;
    bool quit_ = false;
};
