/*
 * Follows the way to a custom board from the home scene and the level-end scene. Without a saved
 * board the button leads to the setup scene; with one, a panel asks whether to resume it, end it
 * for five hints or close the question. The tests write the save first, then show the scene, tap,
 * and read the outcome from the save, the logged events and the director's next scene. Saves that
 * cannot be played, quick double taps and the store are covered as well.
 */
#include "scenes/HomeScene.h"

#include "game/SceneTest.h"
#include "state/PlaySession.h"

#include "panels/HintMenuPanel.h"
#include "panels/ResumeCustomGamePanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StorePanel.h"
#include "scenes/CustomGameScene.h"
#include "scenes/GameScene.h"
#include "scenes/LevelEndScene.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"

#include "engine/director/Transition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 5 x 5 hard board whose words run along the rows, and its progress with GRAPE found and letter 2 of
// MELON revealed.
const std::string savedBoard = "0,4,A|1,4,P|2,4,P|3,4,L|4,4,E#4,3,G|3,3,R|2,3,A|1,3,P|0,3,E#"
                               "0,2,L|1,2,E|2,2,M|3,2,O|4,2,N#4,1,M|3,1,E|2,1,L|1,1,O|0,1,N#"
                               "0,0,P|1,0,E|2,0,A|3,0,C|4,0,H@0";
// The groups match the board's words in order: APPLE, GRAPE, LEMON, MELON, PEACH. Letters count
// from 0, so letter 2 of MELON is its L.
const std::string savedProgress = "00000,22222,00000,00100,00000";

class CustomBoardFlowTest : public SceneTest {
protected:
    // The home scene with the given hints and saved custom board, its entry animations over.
    HomeScene* showHome(int hints, const std::string& board = savedBoard,
                        const std::string& progress = savedProgress) {
        // The save is filled in before the scene is created, so the scene starts from these
        // values.
        saveData().currentXpCount.asInt(60);
        saveData().currentHintCount.asInt(hints);
        // An empty board clears the progress too and ignores the progress argument, so no progress
        // is left without its board.
        if (board.empty()) {
            saveData().savedCustomBoard.setEmpty();
            saveData().savedCustomGame.setEmpty();
        } else {
            saveData().savedCustomBoard.asString(board);
            saveData().savedCustomGame.asString(progress);
        }
        HomeScene* home = show<HomeScene>(HomeScene::createScene());
        stage.step(2.0f);
        return home;
    }

    // Taps "CUSTOM BOARD"; a panel that opens has sprung open on return.
    void tapCustomBoard() {
        tap(find<RoundRectButton>("customBoardButton"));
        // Time moves on when no scene change is pending. After a change has started the stage is
        // left alone, so the test can still look at the next scene.
        if (stage.director().nextScene() == stage.runningScene())
            stage.step(0.5f);
    }

    ResumeCustomGamePanel* resumePanel() { return find<ResumeCustomGamePanel>("resumeCustomGamePanel"); }
    RoundRectButton* endButton() { return find<RoundRectButton>("endButton"); }
    // Board and progress belong together, so both must be gone.
    bool savedStringsCleared() {
        return saveData().savedCustomBoard.isEmpty() && saveData().savedCustomGame.isEmpty();
    }
};

TEST_F(CustomBoardFlowTest, WithoutASavedBoardCustomBoardLeadsToTheSetupScene) {
    showHome(25, "");
    tapCustomBoard();
    // The panel exists from the start and is hidden, so being found says nothing about being open.
    EXPECT_FALSE(resumePanel()->isVisible());
    EXPECT_TRUE(bridge->logged("Home Play Custom"));
    // The change is animated: the director's next scene is a transition, and nextLayer is asked
    // for the scene it leads to.
    EXPECT_NE(dynamic_cast<engine::Transition*>(stage.director().nextScene()), nullptr);
    EXPECT_NE(nextLayer<CustomGameScene>(), nullptr);
}

TEST_F(CustomBoardFlowTest, TwoFastTapsOnCustomBoardOnlyAsk) {
    showHome(25);
    // Both taps land in one frame: the second falls on the question's buttons before they are seen.
    const RoundRectButton* button = find<RoundRectButton>("customBoardButton");
    // No step between these two taps, so no time passes for the panel to spring open.
    tap(button);
    tap(button);
    stage.step(0.1f);
    // A third tap, after a tenth of a second, falls while the panel is still opening.
    tap(button);
    stage.step(0.5f);
    ASSERT_NE(resumePanel(), nullptr);
    EXPECT_TRUE(resumePanel()->isVisible());
    // Ending would have cost five hints and cleared the board; both are unchanged, so no tap
    // reached an answer.
    EXPECT_EQ(saveData().currentHintCount.asInt(), 25);
    EXPECT_EQ(saveData().savedCustomBoard.asString(), savedBoard);
    EXPECT_FALSE(bridge->logged("Resume Custom Board End"));
    EXPECT_FALSE(bridge->logged("Resume Custom Board Resume"));
    EXPECT_EQ(stage.director().nextScene(), stage.runningScene());
}

TEST_F(CustomBoardFlowTest, TwoFastTapsOnTheStoreIconOnlyOpenTheStore) {
    showHome(25, "");
    tap(find("storeIcon"));
    tap(find("storeIcon"));
    stage.step(0.5f);
    EXPECT_TRUE(find("storePanel")->isVisible());
    // The second tap falls where the store is opening; an empty request list shows that it bought
    // nothing.
    EXPECT_TRUE(bridge->requests.empty());
}

TEST_F(CustomBoardFlowTest, TheAllLevelsCompleteSceneAsksBeforeReplacingAnUnfinishedBoard) {
    saveData().currentHintCount.asInt(9);
    saveData().savedCustomBoard.asString(savedBoard);
    saveData().savedCustomGame.asString(savedProgress);
    // Levels count from 0, so an index equal to the count stands one past the last level.
    saveData().currentLevelIndex.asInt(SaveData::levelCount);
    show<engine::Node>(LevelEndScene::createScene());
    stage.step(1.0f);
    tapCustomBoard();
    ASSERT_NE(resumePanel(), nullptr);
    ASSERT_TRUE(resumePanel()->isVisible());
    EXPECT_EQ(stage.director().nextScene(), stage.runningScene());
    EXPECT_EQ(saveData().savedCustomBoard.asString(), savedBoard);

    // Resuming plays the saved board; ending it pays and sets up a new one, as on the home scene.
    tap(find<RoundRectButton>("resumeButton"));
    EXPECT_EQ(PlaySession::current().source, BoardSource::Custom);
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
    // Lets the change to the game scene run before another scene is shown.
    stage.step(1.0f);

    // Resuming left the saved board in place, so the same question comes up again.
    show<engine::Node>(LevelEndScene::createScene());
    stage.step(1.0f);
    tapCustomBoard();
    tap(endButton());
    // Nine hints less the five that ending costs.
    EXPECT_EQ(saveData().currentHintCount.asInt(), 4);
    EXPECT_TRUE(savedStringsCleared());
    EXPECT_NE(nextLayer<CustomGameScene>(), nullptr);

    // Without a saved board it goes straight to the setup.
    show<engine::Node>(LevelEndScene::createScene());
    stage.step(1.0f);
    tapCustomBoard();
    EXPECT_FALSE(resumePanel()->isVisible());
    EXPECT_NE(nextLayer<CustomGameScene>(), nullptr);
}

// The lowest count that still pays for ending: 5 hints leave 0.
TEST_F(CustomBoardFlowTest, WithFiveHintsEndingTakesThemAndClearsTheBoard) {
    showHome(5);
    tapCustomBoard();
    ASSERT_TRUE(resumePanel()->isVisible());
    EXPECT_FALSE(endButton()->disabled);
    EXPECT_EQ(text("resumeMessage"), "Do you want to play\nunfinished game?");
    EXPECT_TRUE(bridge->logged("Resume Custom Board Open"));

    tap(endButton());
    EXPECT_EQ(saveData().currentHintCount.asInt(), 0);
    EXPECT_TRUE(savedStringsCleared());
    EXPECT_TRUE(bridge->logged("Resume Custom Board End"));
    // Ending also closes the panel, so both events are logged.
    EXPECT_TRUE(bridge->logged("Resume Custom Board Close"));
    EXPECT_NE(nextLayer<CustomGameScene>(), nullptr);
}

// One hint short of the price: the button is disabled, the message says why, and the store is the
// way out.
TEST_F(CustomBoardFlowTest, WithFourHintsEndingIsDisabledAndMoreHintsOpensTheStore) {
    showHome(4);
    tapCustomBoard();
    EXPECT_TRUE(endButton()->disabled);
    EXPECT_EQ(text("resumeMessage"),
              "Do you want to play\nunfinished game?\n(You don't have enough\nhints to end game)");

    // The button is tapped although it is disabled, to show that hints, board and log stay as they
    // were.
    tap(endButton());
    EXPECT_EQ(saveData().currentHintCount.asInt(), 4);
    EXPECT_EQ(saveData().savedCustomBoard.asString(), savedBoard);
    EXPECT_FALSE(bridge->logged("Resume Custom Board End"));

    tap(find<RoundRectButton>("moreHintsButton"));
    stage.step(0.5f);
    EXPECT_TRUE(bridge->logged("Resume Custom Board Buy"));
    EXPECT_TRUE(find<StorePanel>("storePanel")->isVisible());
    EXPECT_EQ(stage.director().nextScene(), stage.runningScene());
}

TEST_F(CustomBoardFlowTest, EndingNeverTakesHintsThePlayerDoesNotHave) {
    HomeScene* home = showHome(3);
    // Calls the answer handler directly, past the disabled button, so the handler's own check of
    // the hint count is what is tested.
    home->onResumeCustomGameAction(ResumeCustomGamePanel::endAnswer);
    EXPECT_EQ(saveData().currentHintCount.asInt(), 3);
    EXPECT_EQ(saveData().savedCustomBoard.asString(), savedBoard);
    EXPECT_EQ(stage.director().nextScene(), stage.runningScene());

    saveData().currentHintCount.asInt(7);
    home->onResumeCustomGameAction(ResumeCustomGamePanel::endAnswer);
    // With 7 hints the same call goes through and leaves 2.
    EXPECT_EQ(saveData().currentHintCount.asInt(), 2);
    EXPECT_TRUE(savedStringsCleared());
}

TEST_F(CustomBoardFlowTest, ClosingTheQuestionChangesNothing) {
    showHome(9);
    tapCustomBoard();
    // The "X" at the panel's top-right corner.
    stage.tapAt({564.0f, 749.0f});
    stage.step(0.5f);
    EXPECT_FALSE(resumePanel()->isVisible());
    EXPECT_TRUE(bridge->logged("Resume Custom Board Close"));
    // Closing is free: the hints, the board and its progress are all compared with what was saved.
    EXPECT_EQ(saveData().currentHintCount.asInt(), 9);
    EXPECT_EQ(saveData().savedCustomBoard.asString(), savedBoard);
    EXPECT_EQ(saveData().savedCustomGame.asString(), savedProgress);
    EXPECT_EQ(stage.director().nextScene(), stage.runningScene());
}

TEST_F(CustomBoardFlowTest, ResumePlaysTheSavedBoard) {
    showHome(9);
    tapCustomBoard();
    tap(find<RoundRectButton>("resumeButton"));
    EXPECT_EQ(PlaySession::current().source, BoardSource::Custom);
    EXPECT_TRUE(bridge->logged("Resume Custom Board Resume"));
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
    // The test sets no options itself; the 5 by 5 size has to come from the saved board.
    EXPECT_EQ(PlaySession::current().customOptions, CustomGameVariable(5, 5, false));
    // Resuming uses up neither string, so the game can be taken up again later.
    EXPECT_EQ(saveData().savedCustomBoard.asString(), savedBoard);
    EXPECT_EQ(saveData().savedCustomGame.asString(), savedProgress);
}

// A save that does not fit is cleared without asking and without taking hints, and the button then
// acts as if nothing had been saved.
TEST_F(CustomBoardFlowTest, ASavedBoardThatCannotBePlayedIsDroppedForTheSetupScene) {
    struct Case {
        const char* why;
        std::string board;
        std::string progress;
    };
    // The second board has nine tiles, but one lies at x 7, beyond its three columns. The third
    // case pairs a good board of five 5-letter words with two groups of four, and the last has a 9
    // among the digits.
    const Case cases[] = {
        {"not a board string", "0,0,A|9", "0,0"},
        {"a tile outside the board", "0,0,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|7,2,I@0",
         "000,000,000"},
        {"progress of another puzzle", savedBoard, "0000,0000"},
        {"progress with other marks", savedBoard, "00000,22222,00000,00900,00000"},
    };
    // Read before the loop so that the same screen can be set up again after each reset.
    const engine::Size frame = stage.director().frameSize();
    const float contentScale = stage.director().contentScaleFactor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh stage for each case, of the same screen.
        stage.director().reset();
        stage.director().setFrameSize(frame);
        stage.director().setDesignResolution({640.0f, 960.0f});
        stage.director().setContentScaleFactor(contentScale);
        // Events from earlier cases would otherwise count in the check that the question was not
        // opened.
        bridge->events.clear();
        // The log is not cleared between cases, so the search below begins at the lines this case
        // adds.
        const std::size_t linesBefore = log.lines().size();
        showHome(9, c.board, c.progress);
        tapCustomBoard();
        EXPECT_FALSE(resumePanel()->isVisible());
        EXPECT_TRUE(savedStringsCleared());
        bool logged = false;
        for (std::size_t i = linesBefore; i < log.lines().size(); ++i)
            logged = logged || log.lines()[i].find("dropped the saved custom board") != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_FALSE(bridge->logged("Resume Custom Board Open"));
        EXPECT_NE(nextLayer<CustomGameScene>(), nullptr);
        // The player does not pay for a board that was dropped.
        EXPECT_EQ(saveData().currentHintCount.asInt(), 9);
    }
}

TEST_F(CustomBoardFlowTest, TheCornerIconsOpenSettingsAndTheStoreWhichRefreshesTheHintCount) {
    showHome(25, "");
    stage.tapAt({575.0f, 65.0f});
    stage.step(0.5f);
    EXPECT_TRUE(find<SettingsPanel>("settingsPanel")->isOpen());
    // A tap beside the settings panel, ahead of the tap on the store icon in the other corner.
    stage.tapAt({80.0f, 500.0f});
    stage.step(0.5f);

    stage.tapAt({65.0f, 65.0f});
    stage.step(0.5f);
    auto* store = find<StorePanel>("storePanel");
    ASSERT_TRUE(store->isOpen());
    // Reports the purchase directly, without the platform. The label must go from 25 to 125 on the
    // scene already shown.
    store->onPurchaseSuccess("com.quillmark.hints100");
    EXPECT_EQ(find<StatCircleButton>("hintCircle")->valueLabel()->string(), "125");
}

TEST_F(CustomBoardFlowTest, TheHintMenuOpensTheGameScenesStore) {
    // The source and both saved strings are set before the scene is created, so it comes up with
    // the custom board.
    PlaySession::current().source = BoardSource::Custom;
    saveData().savedCustomBoard.asString(savedBoard);
    saveData().savedCustomGame.asString(savedProgress);
    GameScene* game = show<GameScene>(GameScene::createScene());
    ASSERT_NE(game, nullptr);
    stage.step(1.5f);
    // Called on the scene itself, without going through the hint menu.
    game->openStore();
    stage.step(0.5f);
    EXPECT_TRUE(find<StorePanel>("storePanel")->isOpen());
}

} // namespace
