/*
 * Checks what the back key does in the level, home and level-end scenes, with panels open and
 * without. Most tests follow one pattern: show a scene, remember its layer, open something, press
 * Back and see whether the same layer is still running. Panels are looked up by name and count as
 * open when they take touches and are shown. Time moves when the stage is stepped, so the waits
 * let entry and closing animations finish before anything is checked.
 */
#include "game/SceneTest.h"

#include "panels/PuzzleSolvedPanel.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelEndScene.h"
#include "widgets/TouchLayer.h"

#include "engine/director/Director.h"

#include <functional>
#include <utility>

namespace {

// The back key (Escape, the phone's back key, the browser's back) closes the panel on top of a scene
// before it means anything to the scene.
class BackKeyTest : public SceneTest {
protected:
    BackKeyTest() { saveData().showHelp.asFalse(); }

    // The first child of the running scene. Tests compare this pointer before and after Back to
    // tell whether the scene was left.
    engine::Node* runningLayer() { return stage.runningScene()->children().front(); }
    // Whether the panel `name` of the running scene is open (takes touches) and shown.
    std::pair<bool, bool> openAndShown(const std::string& name) {
        // A missing panel is reported as a failure and then treated as closed, so the test goes on
        // without using a null pointer.
        auto* layer = find<TouchLayer>(name);
        EXPECT_NE(layer, nullptr) << "no panel " << name;
        return layer ? std::pair{layer->takesTouches(), layer->isVisible()} : std::pair{false, false};
    }
    // Stores a 5 x 5 board with no progress, which makes the custom board button ask whether to
    // resume.
    void saveUnfinishedCustomBoard() {
        saveData().savedCustomBoard.asString(
            "0,4,A|1,4,P|2,4,P|3,4,L|4,4,E#4,3,G|3,3,R|2,3,A|1,3,P|0,3,E#0,2,L|1,2,E|2,2,M|3,2,O|4,2,N#"
            "4,1,M|3,1,E|2,1,L|1,1,O|0,1,N#0,0,P|1,0,E|2,0,A|3,0,C|4,0,H@0");
        saveData().savedCustomGame.setEmpty();
    }
    // Taps `name` (in the running scene) and lets it finish what it starts.
    void tapAndSettle(const std::string& name) {
        tap(find(name));
        stage.step(1.0f);
    }
};

// Runs two Backs per case: the first must close the panel and keep the scene, the second meets the
// scene with nothing open.
TEST_F(BackKeyTest, ClosesTheTopmostPanelAndLeavesTheSceneOnlyWithNothingOpen) {
    struct Case {
        const char* what;
        std::function<engine::Scene*()> scene;
        std::function<void()> open;
        std::vector<const char*> openPanels; // bottom to top: each Back closes the last one
        bool backLeavesScene;                // with nothing open
    };
    const auto home = [] { return HomeScene::createScene(); };
    const auto level = [] { return GameScene::createScene(); };
    const std::vector<Case> cases = {
        {"hint menu in a level", level, [&] { tapAndSettle("hintButton"); }, {"hintMenuPanel"}, true},
        {"store over the hint menu",
         level,
         [&] {
             // Opens the store from inside the hint menu. The store alone is listed as open, and
             // one Back must be enough for the next to leave the level, so the menu may not linger
             // underneath.
             tapAndSettle("hintButton");
             tap(findIn(find("hintMenuPanel"), "moreHintsButton"));
             stage.step(1.0f);
         },
         {"storePanel"},
         true},
        {"settings at home", home, [&] { tapAndSettle("settingsIcon"); }, {"settingsPanel"}, false},
        {"store at home", home, [&] { tapAndSettle("storeIcon"); }, {"storePanel"}, false},
        {"resume question at home",
         home,
         [&] {
             saveUnfinishedCustomBoard();
             tapAndSettle("customBoardButton");
         },
         {"resumeCustomGamePanel"},
         false},
        {"store over the resume question",
         home,
         [&] {
             saveUnfinishedCustomBoard();
             tapAndSettle("customBoardButton");
             tap(findIn(find("resumeCustomGamePanel"), "moreHintsButton"));
             stage.step(1.0f);
         },
         {"storePanel"},
         false},
        {"resume question at the end of all levels",
         [&] {
             // Runs inside the scene function, after the loop has set the level index back to 0,
             // so the end scene finds its own value.
             saveData().currentLevelIndex.asInt(170);
             return LevelEndScene::createScene();
         },
         [&] {
             saveUnfinishedCustomBoard();
             tapAndSettle("customBoardButton");
         },
         {"resumeCustomGamePanel"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases may have saved a board or moved the level index; both are put back before
        // the next scene is made.
        saveData().savedCustomBoard.setEmpty();
        saveData().currentLevelIndex.asInt(0);
        show<engine::Node>(c.scene());
        stage.step(1.5f);
        // Taken before the panel opens, so both later comparisons refer to the scene itself.
        engine::Node* layer = runningLayer();
        c.open();
        for (const char* name : c.openPanels)
            ASSERT_EQ(openAndShown(name), std::pair(true, true)) << name;

        // Sounds add up over the cases, so the count before the key press is the baseline.
        const int backSounds = playedCount("sound/back.mp3");
        stage.pressBack();
        stage.step(0.5f);
        // Stops the test if the first Back left the scene, since the second would then act on
        // another one.
        ASSERT_EQ(runningLayer(), layer);
        for (const char* name : c.openPanels)
            EXPECT_EQ(openAndShown(name), std::pair(false, false)) << name;
        // Closing a panel with Back adds no back sound.
        EXPECT_EQ(playedCount("sound/back.mp3"), backSounds);

        stage.pressBack();
        stage.step(0.5f);
        // The level and the level-end scene are left; the home scene stays where it is.
        EXPECT_EQ(runningLayer() != layer, c.backLeavesScene);
    }
}

TEST_F(BackKeyTest, ClosesThePuzzleSolvedPanelAsItsCloseButtonDoes) {
    show<GameScene>(GameScene::createScene());
    stage.step(1.5f);
    engine::Node* layer = runningLayer();
    // The tenth level just solved: the SHARE panel with its close button.
    saveData().currentLevelIndex.asInt(10);
    auto* solved = find<PuzzleSolvedPanel>("puzzleSolvedPanel");
    // Opened directly, so no level has to be played to its end first.
    solved->open(2);
    stage.step(2.0f);

    stage.pressBack();
    stage.step(0.5f);
    ASSERT_EQ(runningLayer(), layer);
    // The panel is closed while the layer is still the same one, so the next level is dealt inside
    // the running scene.
    EXPECT_FALSE(solved->takesTouches());
    EXPECT_EQ(text("levelLabel"), levelTitle(11)); // dealt on, as the close button deals on
    // Back must count as closing and not as a press on SHARE.
    EXPECT_FALSE(bridge->requested("fbLevelShare 10"));
    EXPECT_EQ(playedCount("sound/back.mp3"), 0);
}

// While a purchase is out, the open panel may not be closed from under it, so Back has to be
// ignored.
TEST_F(BackKeyTest, DoesNothingWhileAPanelWaitsForThePlatform) {
    show<HomeScene>(HomeScene::createScene());
    stage.step(1.5f);
    engine::Node* layer = runningLayer();
    tapAndSettle("storeIcon");
    tap(findIn(find("storePanel"), "pack25"));
    // Confirms that the tap really started a purchase; otherwise the checks below would be about
    // an ordinary open store.
    ASSERT_FALSE(engine::Director::instance().eventDispatcher().touchesEnabled()); // the purchase is out

    stage.pressBack();
    stage.step(0.5f);
    // Still open and shown, unlike in the cases above, where one Back closed the store.
    EXPECT_EQ(openAndShown("storePanel"), std::pair(true, true));
    EXPECT_EQ(runningLayer(), layer);
}

} // namespace
