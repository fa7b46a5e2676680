/*
 * Checks the menu where the player spends hints during a game: which buttons a given hint count
 * enables, what each one costs, and that touches never get past the menu to the board or the
 * store. A test first writes the save data, then shows the game scene and opens the menu through
 * the scene's own hint button. After pressing buttons it reads the outcome from the save data, the
 * store's write count and the events logged on the bridge.
 */
#include "game/SceneTest.h"

#include "content/LevelJSON.h"
#include "hints/HintPanel.h"
#include "panels/HintMenuPanel.h"
#include "panels/StorePanel.h"
#include "rules/SavedGameText.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"

#include "engine/platform/KeyValueStore.h"

#include <algorithm>

namespace {

class HintMenuPanelTest : public SceneTest {
protected:
    // The save data has to be written before the scene is created, since the scene starts from it.
    // `saved` is stored only when it is not empty; otherwise the saved game is left as it was.
    void openMenuAt(int hints, int level = 20, const std::string& saved = "") {
        saveData().currentLevelIndex.asInt(level);
        saveData().currentHintCount.asInt(hints);
        saveData().showHelp.asFalse();
        if (!saved.empty())
            saveData().savedLevelGame.asString(saved);
        scene = show<GameScene>(GameScene::createScene());
        stage.step(1.0f);
        tap(find("hintButton"));
        stage.step(0.5f);
        menu = find<HintMenuPanel>("hintMenuPanel");
        // A fatal assertion leaves this helper only, not the test that called it, and it compiles
        // only because the helper returns void.
        ASSERT_TRUE(menu->isOpen());
    }
    // The search starts at the menu, so a node of the same name elsewhere in the scene cannot be
    // picked up.
    RoundRectButton* button(const std::string& name) { return findIn<RoundRectButton>(menu, name); }
    std::string advice() { return findIn<engine::Label>(menu, "messageLabel")->string(); }
    void press(const std::string& name) { tap(findIn(menu, name)); }

    GameScene* scene = nullptr;
    HintMenuPanel* menu = nullptr;
};

TEST_F(HintMenuPanelTest, ButtonsAndAdviceFollowTheHintCount) {
    // The counts sit on the limits: revealing a letter takes 1 hint and the direction takes 7, so
    // 6 is the highest count that still refuses the direction.
    struct Case {
        int hints;
        bool reveal;
        bool direction;
        const char* advice;
    };
    for (Case c : {Case{0, false, false, "You don't have enough hints!\nGet more hints."},
                   Case{6, true, false, "You don't have enough hints\nto use direction hint."},
                   Case{7, true, true, "Here some help to solve\nthe puzzle!"}}) {
        // Each round shows a new game scene, and `scene` and `menu` are replaced with it.
        openMenuAt(c.hints);
        EXPECT_EQ(!button("revealButton")->disabled, c.reveal) << c.hints;
        EXPECT_EQ(!button("directionButton")->disabled, c.direction) << c.hints;
        EXPECT_FALSE(button("moreHintsButton")->disabled);
        EXPECT_EQ(advice(), c.advice);
        EXPECT_EQ(findIn<StatCircleButton>(menu, "hintCircle")->valueLabel()->string(),
                  std::to_string(c.hints));
        EXPECT_TRUE(bridge->logged("Hint Slider Open"));
    }
}

TEST_F(HintMenuPanelTest, NoLetterToRevealLeavesOnlyTheDirection) {
    std::vector<std::string> shown;
    // Marks every letter of the board as already shown, so a word of four letters becomes "1111".
    // The index must be the level that openMenuAt shows, or the lengths would not match.
    for (const std::string& word : LevelJSON::getInstance()->getBoard(20))
        shown.push_back(std::string(word.size(), '1'));
    openMenuAt(7, 20, SavedGameText::join(shown, ','));
    EXPECT_TRUE(button("revealButton")->disabled);
    EXPECT_FALSE(button("directionButton")->disabled);
    EXPECT_EQ(advice(), "Here some help to solve\nthe puzzle!");
    // The button is disabled, so the press must not cost anything.
    press("revealButton");
    EXPECT_EQ(saveData().currentHintCount.asInt(), 7);
    press("directionButton");
    EXPECT_EQ(saveData().currentHintCount.asInt(), 0);
}

TEST_F(HintMenuPanelTest, RevealPaysOnceThenTheSceneShowsTheLetter) {
    openMenuAt(1);
    // Taken while the menu is open, because the spot is tapped again once the menu has closed.
    const engine::Vec2 moreHintsAt = centreOf(button("moreHintsButton"));
    const long long writes = stage.store().writeCount();
    press("revealButton");
    press("revealButton"); // arrives while the menu closes
    // There was one hint to pay with, and the second press must not take the count below zero.
    EXPECT_EQ(saveData().currentHintCount.asInt(), 0);
    // The hint paid and its letter reach the store file in one write, whenever the game is killed.
    EXPECT_EQ(stage.store().writeCount() - writes, 1);
    const std::string saved = saveData().savedLevelGame.asString();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '1'), 1);
    EXPECT_EQ(findIn<StatCircleButton>(menu, "hintCircle")->valueLabel()->string(), "0");
    // The board has 16 letters and one of them is now shown.
    EXPECT_EQ(find<HintPanel>("hintPanel")->getEmptyLetterCount(), 15);
    const auto close = std::find(bridge->events.begin(), bridge->events.end(), "Hint Slider Close");
    ASSERT_NE(close, bridge->events.end());
    // The close is logged first and the reveal directly after it.
    EXPECT_EQ(*(close + 1), "Hint Slider Reveal Hint");
    EXPECT_EQ(std::count(bridge->events.begin(), bridge->events.end(), "Hint Slider Close"), 1);
    EXPECT_EQ(playedCount("sound/slider_close.mp3"), 1);
    stage.step(0.3f);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->takesTouches());
    // The closed menu's buttons keep their listeners but take nothing: no store opens.
    stage.tapAt(moreHintsAt);
    EXPECT_FALSE(find<StorePanel>("storePanel")->isShowing());
    EXPECT_FALSE(bridge->logged("Hint Slider Buy"));
}

TEST_F(HintMenuPanelTest, DirectionOnTheFirstLevelDoesNothing) {
    // With 25 hints the price of 7 is covered, so it is the level and not the count that stops the
    // direction.
    openMenuAt(25, 0);
    press("directionButton");
    stage.step(0.5f);
    EXPECT_EQ(saveData().currentHintCount.asInt(), 25);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_FALSE(scene->isDirectionHintShown());
}

TEST_F(HintMenuPanelTest, DirectionPaysSevenAndHidesTheHintButton) {
    openMenuAt(7);
    press("directionButton");
    EXPECT_EQ(saveData().currentHintCount.asInt(), 0);
    EXPECT_TRUE(bridge->logged("Hint Slider Full Hint"));
    EXPECT_FALSE(find("hintButton")->isVisible());
}

TEST_F(HintMenuPanelTest, TapsOutsideThePanelAreSwallowed) {
    openMenuAt(25);
    // Tracing a word on the board could change the saved game or play the wrong-word sound, and
    // both are checked after the taps.
    const std::string before = saveData().savedLevelGame.asString();
    // On the board, under the dim layer: nothing is traced and the menu stays open.
    stage.tapAt({20.0f, 300.0f});
    stage.tapAt({320.0f, 900.0f});
    stage.step(0.5f);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(saveData().savedLevelGame.asString(), before);
    EXPECT_EQ(playedCount("sound/wrong_spell.wav"), 0);
    tap(findIn(menu, "closeButton"));
    stage.step(0.3f);
    EXPECT_FALSE(menu->isVisible());
}

// The back key leaves the game scene with the menu still open: the menu's touch listener must go with
// it, or the next touch on the home scene would call into the destroyed menu.
TEST_F(HintMenuPanelTest, AMenuLeftOpenWithItsSceneTakesItsListenerAlong) {
    engine::EventDispatcher& dispatcher = stage.director().eventDispatcher();
    // The home scene is shown once without any menu before it, to learn how many touch listeners
    // it has by itself.
    show<HomeScene>(HomeScene::createScene());
    stage.step(0.5f);
    const std::size_t homeListeners = dispatcher.touchListenerCount();

    openMenuAt(25);
    scene->onBack(); // the scene goes, its menu still open (Back would close the menu first)
    stage.step(0.5f);
    // The listener counts can be compared only if the home scene is the one running again.
    ASSERT_NE(dynamic_cast<HomeScene*>(stage.runningScene()->children().front()), nullptr);
    EXPECT_EQ(dispatcher.touchListenerCount(), homeListeners);
    // A listener left behind by the menu would be called by this touch.
    stage.tapAt({320.0f, 480.0f});
}

TEST_F(HintMenuPanelTest, MoreHintsClosesTheMenuForTheStore) {
    openMenuAt(0);
    press("moreHintsButton");
    EXPECT_TRUE(bridge->logged("Hint Slider Buy"));
    EXPECT_FALSE(menu->isOpen());
}

} // namespace
