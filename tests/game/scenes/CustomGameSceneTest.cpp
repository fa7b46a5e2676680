/*
 * Drives the custom game setup scene with simulated taps and checks what comes out of it: the XP
 * lock, the toggles' state, the sounds, the logged events, the session's options and the scene
 * queued next. Each test starts with open(), which stores the XP, shows the scene and looks up the
 * widgets that the test then taps. Choices made on the toggles become visible outside the scene
 * once the play button is tapped, through PlaySession and the bridge's events.
 */
#include "scenes/CustomGameScene.h"

#include "game/SceneTest.h"
#include "state/PlaySession.h"

#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "widgets/RoundRectButton.h"
#include "widgets/ToggleOnOff.h"

#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class CustomGameSceneTest : public SceneTest {
protected:
    // The XP is stored before the scene is created, so the scene already finds it there. A failed
    // ASSERT_NE returns from this helper only: the calling test goes on, with playButton still
    // null.
    void open(int xp) {
        saveData().currentXpCount.asInt(xp);
        ASSERT_NE(show<CustomGameScene>(CustomGameScene::createScene()), nullptr);
        playButton = find<RoundRectButton>("playButton");
        for (const char* name : {"4x4", "5x5", "6x6", "EASY", "HARD"})
            toggles[name] = find<ToggleOnOff>(std::string("toggle ") + name);
    }

    void expectLeavesForHome();

    // The names of the toggles that are on, in a fixed order.
    std::string onToggles() const {
        // Joins the names with single spaces in list order, whatever the order of taps, so one
        // string comparison covers both groups, as in "4x4 HARD".
        std::string on;
        for (const char* name : {"4x4", "5x5", "6x6", "EASY", "HARD"}) {
            if (toggles.at(name)->getValue())
                on += on.empty() ? name : std::string(" ") + name;
        }
        return on;
    }

    // Both members are filled by open(), which has to run before a test uses them.
    RoundRectButton* playButton = nullptr;
    std::map<std::string, ToggleOnOff*> toggles;
};

TEST_F(CustomGameSceneTest, BelowFiftyXpTheButtonIsLockedAndDoesNothing) {
    open(49);
    EXPECT_TRUE(playButton->disabled);
    EXPECT_EQ(find<engine::Label>("lockLabel")->string(), "Earn 50 XP to unlock!");
    EXPECT_EQ(bridge->timesLogged("Custom Game Locked"), 1);

    // The count is taken just before the tap, so sounds played while the scene opened do not
    // matter.
    const std::size_t soundsBefore = stage.sounds().played().size();
    tap(playButton);
    stage.step(0.5f);
    EXPECT_EQ(stage.sounds().played().size(), soundsBefore);
    // The one event is the "Custom Game Locked" logged on opening; the tap adds none.
    EXPECT_EQ(bridge->events.size(), 1u);
    EXPECT_EQ(PlaySession::current().source, BoardSource::Level);
    EXPECT_EQ(stage.director().nextScene(), stage.runningScene());
}

TEST_F(CustomGameSceneTest, AtFiftyXpTheButtonPulsesAndStartsAFourByFourHardBoard) {
    open(50);
    EXPECT_FALSE(playButton->disabled);
    EXPECT_EQ(stage.findNode("lockLabel"), nullptr);
    EXPECT_EQ(bridge->timesLogged("Custom Game Locked"), 0);
    EXPECT_EQ(onToggles(), "4x4 HARD");
    stage.step(1.0f);
    // A button resting at scale 1 would fail both samples, 1.03 after one second and 0.99 after
    // two.
    EXPECT_NEAR(playButton->scaleX(), 1.03f, 1e-4f);
    stage.step(1.0f);
    EXPECT_NEAR(playButton->scaleX(), 0.99f, 1e-4f);

    tap(playButton);
    EXPECT_EQ(PlaySession::current().source, BoardSource::Custom);
    // The last argument is false for HARD and true for EASY.
    EXPECT_EQ(PlaySession::current().customOptions, CustomGameVariable(4, 4, false));
    EXPECT_EQ(bridge->events,
              (std::vector<std::string>{"Custom Game Dimension 4x4", "Custom Game Difficulty Hard"}));
    // No transition: the game scene itself comes next.
    EXPECT_EQ(dynamic_cast<engine::Transition*>(stage.director().nextScene()), nullptr);
    // The cast above also gives null when no scene is queued, so this check is what proves the
    // game scene follows.
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
}

TEST_F(CustomGameSceneTest, EachGroupKeepsExactlyOneChoice) {
    open(80);
    struct Step {
        const char* tapped;
        const char* on;
        int clicks; // "sound/toggle.wav" so far
    };
    // The steps build on each other. Clicks count changes, not taps: 6x6 then EASY makes 2, and
    // tapping 6x6 again leaves it at 2.
    const Step steps[] = {
        {"6x6", "6x6 HARD", 1},  {"EASY", "6x6 EASY", 2}, {"6x6", "6x6 EASY", 2},
        {"EASY", "6x6 EASY", 2}, {"5x5", "5x5 EASY", 3},  {"HARD", "5x5 HARD", 4},
        {"4x4", "4x4 HARD", 5},  {"6x6", "6x6 HARD", 6},  {"EASY", "6x6 EASY", 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tapped);
        tap(toggles[step.tapped]);
        EXPECT_EQ(onToggles(), step.on);
        EXPECT_EQ(playedCount("sound/toggle.wav"), step.clicks);
    }
    // A press acts only on the toggle it began on: lifted over another, it chooses neither.
    stage.touchDownAt(centreOf(toggles["HARD"]));
    stage.touchMoveAt(centreOf(toggles["4x4"]));
    stage.touchUpAt(centreOf(toggles["4x4"]));
    EXPECT_EQ(onToggles(), "6x6 EASY");
    tap(playButton);
    EXPECT_EQ(PlaySession::current().customOptions, CustomGameVariable(6, 6, true));
    EXPECT_EQ(bridge->events,
              (std::vector<std::string>{"Custom Game Dimension 6x6", "Custom Game Difficulty Easy"}));
}

TEST_F(CustomGameSceneTest, ClaimsOnlyTouchesOnItsControls) {
    open(80);
    // A listener after the scene's hears what the scene does not claim.
    int heard = 0;
    engine::RefPtr<engine::TouchListener> probe = engine::TouchListener::create();
    // Returning false leaves the touch unclaimed, so the probe only counts.
    probe->onTouchBegan = [&heard](const engine::Touch&) {
        ++heard;
        return false;
    };
    stage.director().eventDispatcher().addTouchListener(probe.get(), 31);

    stage.tapAt({600.0f, 560.0f}); // background between the two groups
    EXPECT_EQ(heard, 1);
    tap(toggles["5x5"]);
    tap(playButton);
    EXPECT_EQ(heard, 1);
    // The callback holds a reference to the local counter, so it must be gone before the test
    // returns.
    stage.director().eventDispatcher().removeTouchListener(probe.get());
}

// The back sound, then the home scene slides in from the left.
void CustomGameSceneTest::expectLeavesForHome() {
    EXPECT_EQ(playedCount("sound/back.mp3"), 1);
    auto* transition = dynamic_cast<engine::Transition*>(stage.director().nextScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_NE(nextLayer<HomeScene>(), nullptr);
}

TEST_F(CustomGameSceneTest, BackIconReturnsHome) {
    // 10 XP keeps the play button locked, yet leaving must still work.
    open(10);
    tap(find<engine::Node>("backIcon"));
    expectLeavesForHome();
}

TEST_F(CustomGameSceneTest, BackKeyReturnsHome) {
    open(10);
    stage.pressBack();
    expectLeavesForHome();
}

} // namespace
