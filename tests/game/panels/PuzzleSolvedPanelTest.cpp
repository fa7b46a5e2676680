/*
 * Checks the panel shown after a solved puzzle: its texts, the rewards it displays, which buttons
 * it offers and how it hands over to the next level. The fixture shows the game scene at the level
 * being played, advances the level index, and opens the panel with touches switched off. Parts of
 * the panel pop in over time, so a test lets simulated time run before it asks what is shown. The
 * panel only displays hints and never adds them to the save data, which several tests confirm.
 */
#include "game/SceneTest.h"

#include "content/WordLists.h"
#include "panels/PuzzleSolvedPanel.h"
#include "scenes/GameScene.h"
#include "state/PlaySession.h"
#include "state/VisibleArea.h"
#include "widgets/CircleButton.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <set>

namespace {

class PuzzleSolvedPanelTest : public SceneTest {
protected:
    // Opens the panel as the game scene does after level `solved` (1-based) with `xp` credited.
    void solveLevel(int solved, int xp) {
        // The scene is created at the zero-based index of the level being played, and the index
        // moves on before the panel opens. For level 10 the scene is built at index 9 and the
        // panel sees 10.
        saveData().currentLevelIndex.asInt(solved - 1);
        saveData().showHelp.asFalse();
        scene = show<GameScene>(GameScene::createScene());
        stage.step(1.0f);
        saveData().currentLevelIndex.asInt(solved);
        openPanel(xp);
    }
    void openPanel(int xp) {
        panel = find<PuzzleSolvedPanel>("puzzleSolvedPanel");
        // Touches are off when the panel opens, and opening it has to switch them on again.
        // LevelCases checks this after each case.
        engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
        panel->open(xp);
        stage.step(1.6f); // everything has popped in
    }
    // Parts that have not popped in are kept at scale 0, so the scale tells whether they show, not
    // their visibility.
    bool shown(const std::string& name) { return findIn(panel, name)->scaleX() != 0.0f; }
    std::string heading() { return findIn<engine::Label>(panel, "titleLabel")->string(); }
    std::string message() { return findIn<engine::Label>(panel, "messageLabel")->string(); }
    std::string puzzleName() { return findIn<engine::Label>(panel, "puzzleNameLabel")->string(); }
    std::string circleValue(const std::string& name) {
        return findIn<StatCircleButton>(panel, name)->valueLabel()->string();
    }
    // Joins the names of all the wide buttons on show. If two lay on top of each other the result
    // would be something like "shareButtoncontinueButton" and match no expected name.
    std::string wideButton() {
        std::string names;
        for (const char* name : {"shareButton", "continueButton", "rateButton"})
            names += shown(name) ? name : "";
        return names;
    }

    GameScene* scene = nullptr;
    PuzzleSolvedPanel* panel = nullptr;
    // The heading may be any of these, so tests check that it belongs to the set and not which one
    // it is.
    const std::set<std::string> cheers{"AWESOME!", "NICE PLAY!", "GOOD GAME!"};
};

TEST_F(PuzzleSolvedPanelTest, LevelCases) {
    struct Case {
        int solved;
        bool rateUsDone;
        bool cheer;
        const char* message;
        const char* button;
        bool closeButton;
        int hints;
        const char* event;
    };
    // The expected hints fit 1 + L / 20 in whole numbers: 19 gives 1, 21 gives 2 and 110 gives 6.
    // The message counts down to the next multiple of 20, so level 11 has 9 to go and level 21 has
    // 19. Level 11 appears twice because the rating prompt gives way to the ordinary message once
    // the rating is done.
    const Case cases[] = {
        {10, false, true, "You have completed Level #10\nShare with your friends.", "shareButton", true, 1,
         "Level Solve Complete 10"},
        {11, false, false, "Are you enjoying the game?\nRate the game 5 stars.", "rateButton", true, 1,
         "Level Solve Rate Us"},
        {11, true, false, "Solve next 9 levels\nto earn +2 hints.", "continueButton", false, 1,
         "Level Solve Complete"},
        {19, false, false, "Solve next 1 levels\nto earn +2 hints.", "continueButton", false, 1,
         "Level Solve Complete"},
        {21, false, false, "Solve next 19 levels\nto earn +3 hints.", "continueButton", false, 2,
         "Level Solve Complete"},
        {39, false, false, "Solve next 1 levels\nto earn +3 hints.", "continueButton", false, 2,
         "Level Solve Complete"},
        {110, false, true, "You have completed Level #110\nShare with your friends.", "shareButton", true, 6,
         "Level Solve Complete 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("L = " + std::to_string(c.solved));
        // Set in both directions on every round, because the value stays in the save data from one
        // case to the next.
        if (c.rateUsDone)
            saveData().rateUs.asTrue();
        else
            saveData().rateUs.asFalse();
        saveData().currentHintCount.asInt(25);
        // Several cases expect the same event, so one logged by an earlier case must not count for
        // this one.
        bridge->events.clear();
        solveLevel(c.solved, 7);
        // Shown only: the game scene credited them with the level.
        EXPECT_EQ(saveData().currentHintCount.asInt(), 25);
        EXPECT_EQ(PuzzleSolvedPanel::hintsEarned(saveData()), c.hints);
        if (c.cheer)
            EXPECT_EQ(cheers.count(heading()), 1u) << heading();
        else
            EXPECT_EQ(heading(), "LEVEL\nCOMPLETE!");
        // Levels 10 and 110 have different messages but log the same event, whose 10 is not the
        // level number.
        EXPECT_EQ(message(), c.message);
        // The level just solved, by its theme.
        EXPECT_EQ(puzzleName(), LevelJSON::getInstance()->getTheme(c.solved - 1));
        EXPECT_EQ(wideButton(), c.button);
        EXPECT_EQ(shown("closeButton"), c.closeButton);
        EXPECT_EQ(circleValue("xpCircle"), "+7");
        EXPECT_EQ(circleValue("hintCircle"), "+" + std::to_string(c.hints));
        EXPECT_TRUE(bridge->logged(c.event));
        EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
    }
}

TEST_F(PuzzleSolvedPanelTest, TenthLevelBurstsTheStar) {
    saveData().currentLevelIndex.asInt(9);
    saveData().showHelp.asFalse();
    scene = show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    saveData().currentLevelIndex.asInt(10);
    panel = find<PuzzleSolvedPanel>("puzzleSolvedPanel");
    // Opened directly because openPanel() would run 1.6 s at once, and the burst has to be looked
    // at part of the way through.
    panel->open(2);
    stage.step(0.9f);
    EXPECT_FALSE(shown("starSprite"));
    stage.step(0.5f);
    // At 1.4 s the burst is under way. It had not begun at 0.9 s and is over by 3.4 s.
    EXPECT_TRUE(shown("starSprite"));
    EXPECT_EQ(playedCount("sound/xp_earned.wav"), 1);
    // The burst fades while it grows, and it is drawn under the rewards so that their numbers show.
    const engine::Node* star = findIn(panel, "starSprite");
    EXPECT_LT(star->opacity(), 255);
    EXPECT_GT(star->opacity(), 0);
    const std::vector<engine::Node*>& drawn = panel->children();
    // Gives a part's index among the panel's children. A lower index is drawn earlier and so lies
    // underneath.
    const auto drawnAt = [&](const std::string& name) {
        return std::find(drawn.begin(), drawn.end(), findIn(panel, name)) - drawn.begin();
    };
    for (const char* reward : {"xpCircle", "hintCircle", "messageLabel", "titleLabel"})
        EXPECT_LT(drawnAt("starSprite"), drawnAt(reward)) << reward;
    stage.step(2.0f);
    EXPECT_FALSE(shown("starSprite"));
    EXPECT_EQ(star->opacity(), 255) << "ready for the next burst";
}

TEST_F(PuzzleSolvedPanelTest, CustomBoards) {
    // The word lists are shared by the whole program, so they are loaded only if no earlier test
    // has done it. The custom board below needs them.
    if (WordLists::getInstance()->commonWordCount(5) == 0) {
        WordLists::getInstance()->init(0);
        WordLists::getInstance()->initCommon();
    }
    const float width = stage.director().visibleSize().width;
    // The source and the options must be in place before the scene is created, as the scene deals
    // its board from them.
    PlaySession::current().source = BoardSource::Custom;
    PlaySession::current().customOptions = CustomGameVariable(5, 5, true);
    saveData().currentHintCount.asInt(25);
    scene = show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    openPanel(5);
    EXPECT_EQ(heading(), "PUZZLE\nSOLVED!");
    EXPECT_EQ(message(), "Play hard puzzle game\nand earn bonus hints!");
    EXPECT_EQ(puzzleName(), "5 x 5 \xC2\xB7 Easy");
    EXPECT_FALSE(shown("hintCircle"));
    // An easy board earns no hints, so the XP circle stands alone in the middle. With the hint
    // circle beside it, as on the hard board below, it moves to the left.
    EXPECT_FLOAT_EQ(findIn(panel, "xpCircle")->position().x, width / 2);
    EXPECT_EQ(PuzzleSolvedPanel::hintsEarned(saveData()), 0);
    EXPECT_EQ(saveData().currentHintCount.asInt(), 25);
    EXPECT_TRUE(bridge->logged("Custom Solve Easy Complete"));

    // Only the options change. The same scene and panel are used again, so the second opening must
    // also undo the layout of the first.
    PlaySession::current().customOptions = CustomGameVariable(5, 5, false);
    openPanel(5);
    EXPECT_EQ(cheers.count(heading()), 1u);
    EXPECT_EQ(message(), "Nice play, play more hard puzzle\n game to earn bonus hints.");
    EXPECT_EQ(puzzleName(), "5 x 5 \xC2\xB7 Hard");
    EXPECT_EQ(circleValue("hintCircle"), "+5");
    EXPECT_FLOAT_EQ(findIn(panel, "xpCircle")->position().x, width / 2 - VisibleArea::getWidth(70));
    EXPECT_EQ(PuzzleSolvedPanel::hintsEarned(saveData()), 5);
    EXPECT_EQ(saveData().currentHintCount.asInt(), 25);
    EXPECT_TRUE(bridge->logged("Custom Solve Hard Complete"));
}

TEST_F(PuzzleSolvedPanelTest, ContinueDealsTheNextLevelOnce) {
    solveLevel(5, 1);
    // The count so far is taken as the base, so that the check below sees just the clicks made by
    // the two taps.
    const int clicks = playedCount("sound/button_touch.wav"); // the tiles play it too
    tap(findIn(panel, "continueButton"));
    tap(findIn(panel, "continueButton")); // while it closes
    EXPECT_EQ(playedCount("sound/button_touch.wav"), clicks + 1);
    stage.step(0.25f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(
        engine::Director::instance().eventDispatcher().touchesEnabled()); // until the next board is in
    // Solving level 5 leads to level 6, whose board has index 5.
    EXPECT_EQ(text("levelLabel"), levelTitle(6));
    // Builds the saved state of an untouched board, a 0 for each letter and a comma between words.
    // Words of 3 and 4 letters would give "000,0000".
    std::string fresh;
    for (const std::string& word : LevelJSON::getInstance()->getBoard(5))
        fresh += (fresh.empty() ? "" : ",") + std::string(word.size(), '0');
    EXPECT_EQ(saveData().savedLevelGame.asString(), fresh);
    stage.step(1.0f);
    EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
}

TEST_F(PuzzleSolvedPanelTest, RatePromptCloseKeepsItAndRateSetsIt) {
    solveLevel(11, 2);
    const int clicks = playedCount("sound/button_touch.wav"); // the tiles play it too
    // A touch away from every button and from the top-right corner does nothing.
    stage.tapAt({100.0f, 500.0f});
    stage.step(0.3f);
    EXPECT_TRUE(panel->isVisible());
    tap(findIn(panel, "closeButton"));
    stage.step(0.3f);
    EXPECT_FALSE(panel->isVisible());
    // Closing the prompt does not count as rating, so it can come back at a later level. It also
    // plays no click, unlike "CONTINUE".
    EXPECT_FALSE(saveData().rateUs.asBool());
    EXPECT_EQ(playedCount("sound/button_touch.wav"), clicks);

    // Closing the panel dealt the next level, and its board needs time to come in before the panel
    // is opened again.
    stage.step(1.0f);
    // Set by hand to reach another level that asks for a rating, as 11 did.
    saveData().currentLevelIndex.asInt(22);
    openPanel(3);
    tap(findIn(panel, "rateButton"));
    EXPECT_TRUE(saveData().rateUs.asBool());
    EXPECT_TRUE(bridge->logged("Solve Level Rate Click"));
    // Searching backwards from position 0 can match only at the start, so this counts the requests
    // beginning with "openUrl " whatever address follows.
    EXPECT_EQ(std::count_if(bridge->requests.begin(), bridge->requests.end(),
                            [](const std::string& r) { return r.rfind("openUrl ", 0) == 0; }),
              1);
}

TEST_F(PuzzleSolvedPanelTest, EveryOpenStartsAfreshWhateverTheLastCloseCutShort) {
    saveData().currentLevelIndex.asInt(8);
    saveData().showHelp.asFalse();
    scene = show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    panel = find<PuzzleSolvedPanel>("puzzleSolvedPanel");
    saveData().currentLevelIndex.asInt(9);
    // Opened without openPanel() so that it can be closed after 0.6 s, before all of its parts
    // have popped in.
    panel->open(1);
    stage.step(0.3f);
    // The top-right corner, where "?" sits: this case shows no close button, so nothing closes.
    stage.tapAt({630.0f, 950.0f});
    stage.step(0.3f);
    EXPECT_TRUE(panel->isVisible());

    // Closed before "CONTINUE" and the message have popped in: they stay hidden.
    panel->scheduleCallback(0.0f);
    // Long enough for any pop-in left over from the opening to have run, had closing not stopped
    // it.
    stage.step(2.0f);
    EXPECT_FALSE(panel->isVisible());
    for (const char* name : {"continueButton", "messageLabel", "xpCircle", "hintCircle"})
        EXPECT_FALSE(shown(name)) << name;

    // The tenth level's panel shows "SHARE" alone, not "CONTINUE" over it.
    saveData().currentLevelIndex.asInt(10);
    openPanel(2);
    // A "CONTINUE" left over from the interrupted opening would add its name here and fail the
    // comparison.
    EXPECT_EQ(wideButton(), "shareButton");
    EXPECT_TRUE(shown("closeButton"));
}

TEST_F(PuzzleSolvedPanelTest, ShareWaitsForThePlatform) {
    solveLevel(10, 2);
    tap(findIn(panel, "shareButton"));
    // Nobody is logged in yet, so sharing has to ask for the login first.
    EXPECT_TRUE(bridge->requested("loginToFacebook"));
    EXPECT_FALSE(engine::Director::instance().eventDispatcher().touchesEnabled());
    // No touch is taken while the platform works.
    tap(findIn(panel, "closeButton"));
    stage.step(0.3f);
    EXPECT_TRUE(panel->isVisible());

    // The login failed: the panel stays, working.
    bridge->listener->onFacebookLoginCallback();
    // The callback came while `loggedIn` was still false, which the panel treats as a failed
    // login: it gives touches back and shares nothing.
    EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
    EXPECT_TRUE(panel->isVisible());

    // Once logged in, the same button goes straight to the share request, which carries the number
    // of the solved level.
    bridge->loggedIn = true;
    tap(findIn(panel, "shareButton"));
    EXPECT_TRUE(bridge->requested("fbLevelShare 10"));
    bridge->listener->onFbShare(false);
    // Although the callback was given false, the panel still closes and the next level is dealt.
    EXPECT_TRUE(bridge->logged("Solve Level Share"));
    stage.step(0.3f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(text("levelLabel"), levelTitle(11));
}

} // namespace
