/*
 * Runs script text through Script::parse and ScriptPlayer on a StageHarness stage, then checks
 * what the game heard, what was printed and which line a failure names. The fixture's listeners
 * write each touch and key they hear into events_, and play() builds hooks that record frames,
 * screenshots and window commands in the same fixture. Logs and counters belong to the fixture, so
 * they add up over several play() calls in one test, while each call makes a new player. Fields
 * that steer the hooks, such as withWindow_ and verdict_, must be set before the play() call they
 * are meant for.
 */
#include "ScriptPlayer.h"

#include "Script.h"

#include "support/StageHarness.h"

#include "engine/director/Director.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using tilecrest_test::StageHarness;

// A 640 x 1136 frame, taller than the design area: the visible area is 640 x 1136 points.
class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() : stage_({640.0f, 1136.0f}) {
        engine::Scene* scene = engine::Scene::create();
        stage_.run(scene);
        engine::TouchListener* touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](const engine::Touch& touch) {
            events_ << "began " << touch.location.x << " " << touch.location.y << "\n";
            return true;
        };
        touches->onTouchMoved = [this](const engine::Touch& touch) {
            events_ << "moved " << touch.location.x << " " << touch.location.y << "\n";
        };
        touches->onTouchEnded = [this](const engine::Touch& touch) {
            events_ << "ended " << touch.location.x << " " << touch.location.y << "\n";
        };
        stage_.director().eventDispatcher().addTouchListener(touches, 30);
        engine::KeyboardListener* keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [this](engine::Key key) {
            // Back is the one key told apart; a release of another key would show up in the log as
            // "key".
            events_ << (key == engine::Key::Back ? "back\n" : "key\n");
        };
        stage_.director().eventDispatcher().addKeyboardListener(keys);
    }

    // Plays `text`; the failure, if any, as "line N: reason".
    std::string play(const std::string& text) {
        std::vector<ScriptCommand> commands;
        Script::Error parseError;
        // A script that does not parse gives a text of its own, so a slip in a test's script
        // cannot pass for a clean run, which gives an empty string.
        if (!Script::parse(text, commands, parseError))
            return "parse error at line " + std::to_string(parseError.line);
        ScriptPlayer::Stage hooks;
        // Time moves by one fixed interval per call and not by the wall clock, so a wait of a
        // given length runs the same number of frames on a slow machine.
        hooks.advanceFrame = [this] {
            ++frames_;
            stage_.director().runFrame(stage_.director().frameInterval());
        };
        hooks.screenshot = [this](const std::string& path, std::string& error) {
            shots_.push_back(path);
            // The error is filled in even when the shot succeeds, so the player has to go by the
            // returned bool: "shot ok.png" must pass although error says "disk full".
            error = "disk full";
            return path != "fail.png";
        };
        // frames_ is never reset between play() calls, so the limit counts the frames of the whole
        // test. A negative limit means no stop is ever requested.
        hooks.stopRequested = [this] { return stopAfterFrames_ >= 0 && frames_ >= stopAfterFrames_; };
        // Without a window both hooks stay empty, and the player must report that instead of
        // calling them.
        if (withWindow_) {
            hooks.resize = [this](engine::Size size, std::string& error) {
                events_ << "resize " << size.width << "x" << size.height << "\n";
                error = "too small";
                // The size is logged before it is judged, so a refused resize still leaves its
                // line in events_.
                return size.width >= 100.0f;
            };
            hooks.click = [this](engine::Vec2 point) {
                events_ << "click " << point.x << " " << point.y << "\n";
            };
        }
        // While verdict_ is empty the hook is left unset, which is the case that prints
        // VERDICT=none.
        if (!verdict_.empty())
            hooks.verdict = [this] { return verdict_; };
        // A new player starts with no finger down, so a script that ends in the middle of a touch
        // does not make the next script's "down" fail.
        ScriptPlayer player(hooks, output_);
        int line = 0;
        std::string reason;
        if (player.play(commands, line, reason))
            return "";
        return "line " + std::to_string(line) + ": " + reason;
    }

    StageHarness stage_;
    std::ostringstream events_;
    std::ostringstream output_;
    std::vector<std::string> shots_;
    int frames_ = 0;
    int stopAfterFrames_ = -1;
    bool withWindow_ = true;
    std::string verdict_;
};

TEST_F(ScriptPlayerTest, TouchesAreVisibleAreaPointsMadeDesignPoints) {
    // 1130 is near the lower edge of the 1136 point visible area, so a shift or a scale between
    // visible and design points would change the logged numbers.
    EXPECT_EQ(play("down 0 0\nmove 10 1130\nup 10 1130\nback\n"), "");
    EXPECT_EQ(events_.str(), "began 0 0\nmoved 10 1130\nended 10 1130\nback\n")
        << "the visible area starts at the design origin and takes the frame's height";
}

TEST_F(ScriptPlayerTest, WaitAdvancesWholeFramesOfTheFrameInterval) {
    EXPECT_EQ(play("wait 0.5\nwait 0\nwait 0.01\n"), "");
    // At 60 frames a second 0.5 s is 30 frames, a wait of 0 runs none, and 0.01 s, which is 0.6 of
    // a frame, still runs one.
    EXPECT_EQ(frames_, 30 + 0 + 1);
    EXPECT_NEAR(stage_.director().time(), 31.0 / 60.0, 1e-4);
}

TEST_F(ScriptPlayerTest, StoreCommandsReadWriteAndCheckTheStore) {
    EXPECT_EQ(play("set-store HINT_COUNT 25\n"
                   "store HINT_COUNT\n"
                   "store NEVER_SET\n"
                   "expect-store HINT_COUNT 25\n"),
              "");
    EXPECT_EQ(output_.str(), "HINT_COUNT=25\nNEVER_SET (missing)\n");
    // set-store flushes: a restart reads the value from the file.
    EXPECT_EQ(stage_.environment().reopenStore().getString("HINT_COUNT", ""), "25");

    // The value from the first script is still there, because the store belongs to stage_ and not
    // to the player.
    EXPECT_EQ(play("expect-store HINT_COUNT 24\n"), "line 1: expected HINT_COUNT=24, found HINT_COUNT=25");
    EXPECT_EQ(play("wait 0\nexpect-store NEVER_SET x\n"),
              "line 2: expected NEVER_SET=x, but NEVER_SET is not set");
}

TEST_F(ScriptPlayerTest, FailsOnFingerMistakesAndFailedShotsAndStopsAtQuit) {
    EXPECT_EQ(play("move 1 1\n"), "line 1: move without a finger down");
    EXPECT_EQ(play("down 1 1\ndown 2 2\n"), "line 2: down while the finger is already down");
    EXPECT_EQ(play("down 1 1\nup 2 2\nup 2 2\n"), "line 3: up without a finger down");
    EXPECT_EQ(play("shot ok.png\nshot fail.png\n"), "line 2: cannot write fail.png: disk full");
    // The list still holds ok.png and fail.png, since the hook records a path before it fails.
    shots_.clear();
    // quit ends the run as a success, and b.png is never asked for.
    EXPECT_EQ(play("shot a.png\nquit\nshot b.png\n"), "");
    EXPECT_EQ(shots_, std::vector<std::string>{"a.png"});
}

TEST_F(ScriptPlayerTest, VerdictPrintsTheGamesLastVerdictOrNone) {
    EXPECT_EQ(play("verdict\n"), "");
    verdict_ = "other-spot";
    EXPECT_EQ(play("verdict\n"), "");
    EXPECT_EQ(output_.str(), "VERDICT=none\nVERDICT=other-spot\n");
}

TEST_F(ScriptPlayerTest, WindowCommandsGoToTheRunnersWindow) {
    EXPECT_EQ(play("resize 1000 700\nclick 5 6\nresize 50 50\n"),
              "line 3: cannot resize the window: too small");
    EXPECT_EQ(events_.str(), "resize 1000x700\nclick 5 6\nresize 50x50\n");
    EXPECT_EQ(play("down 1 1\nclick 5 6\n"), "line 2: click while the finger is down");
    withWindow_ = false;
    EXPECT_EQ(play("resize 1000 700\n"),
              "line 1: cannot resize the window: this runner has no window to resize");
    EXPECT_EQ(play("click 5 6\n"), "line 1: this runner has no window to click");
}

TEST_F(ScriptPlayerTest, LayoutWritesTheDumpAndReportsAFileItCannotWrite) {
    const std::filesystem::path folder = stage_.environment().dataDirectory() / "dumps";
    // The test does not create the dumps folder itself; the command is given a path inside it and
    // must still succeed.
    EXPECT_EQ(play("layout " + (folder / "first.json").string() + "\n"), "");
    std::ifstream file(folder / "first.json");
    std::stringstream text;
    text << file.rdbuf();
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(text.str().rfind("{\"visible\": [640.00, 1136.00], \"nodes\": [", 0), 0u) << text.str();
    // first.json is now a regular file, so no path can lie beneath it and the write must fail.
    const std::string blocked = (folder / "first.json" / "inside-a-file.json").string();
    EXPECT_EQ(play("layout " + blocked + "\n"),
              "line 1: cannot write " + blocked + ": the file cannot be written");
}

TEST_F(ScriptPlayerTest, AQuitRequestEndsTheRunAsAFailure) {
    stopAfterFrames_ = 3;
    // A wait of 1 would take 60 frames, but the request comes after the third. Unlike the script's
    // own quit, it counts as a failure, named by the line that was running.
    EXPECT_EQ(play("wait 1\nback\n"), "line 1: stopped before the end: the runner was asked to quit");
    EXPECT_EQ(frames_, 3);
    EXPECT_EQ(events_.str(), "") << "nothing after the request runs";
}

} // namespace
