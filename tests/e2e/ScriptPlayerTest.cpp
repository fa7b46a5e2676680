#include "ScriptPlayer.h"

#include "Script.h"

#include "support/StageHarness.h"

#include "engine/director/Director.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using tilecrest_test::StageHarness;

// A 640 x 1136 frame crops the design area's width: the visible origin is about (49.6, 0).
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
            events_ << (key == engine::Key::Back ? "back\n" : "key\n");
        };
        stage_.director().eventDispatcher().addKeyboardListener(keys);
    }

    // Plays `text`; the failure, if any, as "line N: reason".
    std::string play(const std::string& text) {
        std::vector<ScriptCommand> commands;
        Script::Error parseError;
        if (!Script::parse(text, commands, parseError))
            return "parse error at line " + std::to_string(parseError.line);
        ScriptPlayer::Stage hooks;
        hooks.advanceFrame = [this] {
            ++frames_;
            stage_.director().runFrame(stage_.director().frameInterval());
        };
        hooks.screenshot = [this](const std::string& path, std::string& error) {
            shots_.push_back(path);
            error = "disk full";
            return path != "fail.png";
        };
        hooks.stopRequested = [this] { return stopAfterFrames_ >= 0 && frames_ >= stopAfterFrames_; };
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
};

TEST_F(ScriptPlayerTest, TouchesAreVisibleAreaPointsMadeDesignPoints) {
    const float originX = stage_.director().visibleOrigin().x;
    ASSERT_NEAR(originX, 49.6f, 0.1f);
    EXPECT_EQ(play("down 0 0\nmove 10 20\nup 10 20\nback\n"), "");
    std::ostringstream expected;
    expected << "began " << originX << " 0\nmoved " << originX + 10 << " 20\nended " << originX + 10
             << " 20\nback\n";
    EXPECT_EQ(events_.str(), expected.str());
}

TEST_F(ScriptPlayerTest, WaitAdvancesWholeFramesOfTheFrameInterval) {
    EXPECT_EQ(play("wait 0.5\nwait 0\nwait 0.01\n"), "");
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

    EXPECT_EQ(play("expect-store HINT_COUNT 24\n"), "line 1: expected HINT_COUNT=24, found HINT_COUNT=25");
    EXPECT_EQ(play("wait 0\nexpect-store NEVER_SET x\n"),
              "line 2: expected NEVER_SET=x, but NEVER_SET is not set");
}

TEST_F(ScriptPlayerTest, FailsOnFingerMistakesAndFailedShotsAndStopsAtQuit) {
    EXPECT_EQ(play("move 1 1\n"), "line 1: move without a finger down");
    EXPECT_EQ(play("down 1 1\ndown 2 2\n"), "line 2: down while the finger is already down");
    EXPECT_EQ(play("down 1 1\nup 2 2\nup 2 2\n"), "line 3: up without a finger down");
    EXPECT_EQ(play("shot ok.png\nshot fail.png\n"), "line 2: cannot write fail.png: disk full");
    shots_.clear();
    EXPECT_EQ(play("shot a.png\nquit\nshot b.png\n"), "");
    EXPECT_EQ(shots_, std::vector<std::string>{"a.png"});
}

TEST_F(ScriptPlayerTest, AQuitRequestEndsTheRunAsAFailure) {
    stopAfterFrames_ = 3;
    EXPECT_EQ(play("wait 1\nback\n"), "line 1: stopped before the end: the runner was asked to quit");
    EXPECT_EQ(frames_, 3);
    EXPECT_EQ(events_.str(), "") << "nothing after the request runs";
}

} // namespace
