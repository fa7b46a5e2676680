#include "game/SceneTest.h"

#include "board/DynamicGrid.h"
#include "board/LetterTile.h"
#include "hints/HintPanel.h"
#include "hints/HintString.h"
#include "hints/IHint.h"
#include "panels/HintMenuPanel.h"
#include "panels/PuzzleSolvedPanel.h"
#include "rules/Economy.h"
#include "rules/SavedGameText.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelEndScene.h"
#include "state/PlaySession.h"
#include "state/Preferences.h"
#include "state/PressWitness.h"
#include "state/VisibleArea.h"
#include "widgets/CircleButton.h"

#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace {

// Custom boards as the game saves them, 3 x 3, rows from the bottom.
// An earlier level file's third level, one cover: CAP up the left column, HAT and TIE bent round the
// right (C I T / A E T / P A H).
const char* const capHatTie = "0,0,C|0,1,A|0,2,P#2,2,H|1,2,A|2,1,T#2,0,T|1,0,I|1,1,E@1";
// Two covers: BIT, PIE and FAN along the rows (F A N / P I E / B I T), or BIT and PIE crossing through
// each other's I.
const char* const bitPieFan = "0,2,B|1,2,I|2,2,T#0,1,P|1,1,I|2,1,E#0,0,F|1,0,A|2,0,N@1";

class GameSceneTest : public SceneTest {
protected:
    GameScene* startCustom(const std::string& board, const std::string& saved = "000,000,000") {
        PlaySession::current().source = BoardSource::Custom;
        saveData().savedCustomBoard.asString(board);
        saveData().savedCustomGame.asString(saved);
        GameScene* scene = show<GameScene>(GameScene::createScene());
        stage.step(1.0f);
        return scene;
    }
    GameScene* startLevel(int index, bool withTutorial = false) {
        saveData().currentLevelIndex.asInt(index);
        if (!withTutorial)
            saveData().showHelp.asFalse();
        GameScene* scene = show<GameScene>(GameScene::createScene());
        stage.step(1.0f); // the tiles drop in
        return scene;
    }
    DynamicGrid* grid() { return find<DynamicGrid>("grid"); }
    std::vector<BoardCell> path(int level, int word) {
        return LevelJSON::getInstance()->getCoord(level)[word];
    }
    std::vector<BoardCell> reversed(std::vector<BoardCell> points) {
        return {points.rbegin(), points.rend()};
    }
    std::string progress() { return saveData().savedLevelGame.asString(); }
};

TEST_F(GameSceneTest, FirstLevelTutorialRunsOnceAndTheTapTakesItAway) {
    GameScene* scene = startLevel(0, true);
    auto* overlay = find<engine::ColorLayer>("helpOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(text("helpLabel"), "SWIPE ACROSS TILES TO FORM WORDS.");
    const float height = scene->contentSize().height;
    EXPECT_FLOAT_EQ(overlay->position().y, height - VisibleArea::getHeight(300));
    EXPECT_FLOAT_EQ(grid()->position().y, 0.0f); // lowered by 200 under the text
    EXPECT_FLOAT_EQ(find("hintPanel")->position().y,
                    VisibleArea::getHeight(10) - VisibleArea::getHeight(200));

    // Step 1 follows the first trace, right or wrong.
    trace(grid(), reversed(path(0, 0)));
    EXPECT_EQ(playedCount("sound/wrong_spell.wav"), 1);
    EXPECT_EQ(scene->getHelpStep(), 1);
    EXPECT_FALSE(saveData().showHelp.asBool());
    EXPECT_EQ(text("helpLabel").rfind("TAP HERE TO CONTINUE\n\n\nThere might be several words", 0), 0u);
    stage.step(0.5f);
    EXPECT_FLOAT_EQ(overlay->position().y, VisibleArea::getHeight(200));
    EXPECT_FLOAT_EQ(grid()->position().y, VisibleArea::getHeight(200));

    // While it covers the board, a swipe there traces nothing: the tap only takes the overlay away.
    trace(grid(), path(0, 1));
    EXPECT_EQ(scene->getHelpStep(), 100);
    EXPECT_EQ(progress(), "000,000,000");
    stage.step(0.5f);
    EXPECT_GT(overlay->position().y, height);
    trace(grid(), path(0, 1));
    EXPECT_EQ(progress(), "000,222,000");
}

TEST_F(GameSceneTest, WithLargeTextTheTutorialGrowsItsTextAndKeepsItOnScreen) {
    Preferences::setLargeText(true);
    GameScene* scene = startLevel(0, true);
    auto* label = find<engine::Label>("helpLabel");
    ASSERT_NE(label, nullptr);
    const float height = scene->contentSize().height;
    EXPECT_FLOAT_EQ(label->fontSize(), 36.0f * Preferences::largeTextScale);
    trace(grid(), reversed(path(0, 0)));
    stage.step(0.5f);
    EXPECT_FLOAT_EQ(label->fontSize(), 36.0f * Preferences::largeTextScale);
    // The text stands on the label's bottom edge; its lines must end below the top of the screen.
    const engine::TextLayout& layout = label->layout();
    const float textTop = find("helpOverlay")->position().y + label->position().y +
                          layout.lineHeight * static_cast<float>(layout.lines.size());
    EXPECT_LE(textTop, height);
    Preferences::setLargeText(false);
}

TEST_F(GameSceneTest, LaterStartsOfTheFirstLevelShowNoTutorial) {
    startLevel(0);
    EXPECT_EQ(find("helpOverlay"), nullptr);
    EXPECT_FLOAT_EQ(grid()->position().y, VisibleArea::getHeight(200));
}

TEST_F(GameSceneTest, HeaderShowsTheLevelOrTheLettersBeingTraced) {
    startLevel(4);
    auto* label = find<engine::Label>("levelLabel");
    auto* backIcon = find("backIcon");
    auto* hintButton = find("hintButton");
    const engine::Vec2 backHome = backIcon->position();
    const engine::Vec2 buttonHome = hintButton->position();
    EXPECT_EQ(label->string(), levelTitle(5));
    EXPECT_FLOAT_EQ(label->fontSize(), 30.0f);

    const std::vector<BoardCell> word = path(4, 0);
    stage.touchDownAt(centreOf(grid()->getTile(word[0].x, word[0].y)));
    stage.touchMoveAt(centreOf(grid()->getTile(word[1].x, word[1].y)));
    stage.touchMoveAt(centreOf(grid()->getTile(word[1].x, word[1].y)));
    EXPECT_EQ(label->string(), LevelJSON::getInstance()->getBoard(4)[0].substr(0, 2));
    EXPECT_FLOAT_EQ(label->fontSize(), 50.0f);
    EXPECT_EQ(label->textColor(), engine::Color4B::white());
    stage.step(0.3f);
    EXPECT_FLOAT_EQ(backIcon->position().x, backHome.x - VisibleArea::getWidth(500));
    EXPECT_FLOAT_EQ(hintButton->position().x, buttonHome.x + VisibleArea::getWidth(1000));

    // A wrong word: its letters stay while its tiles shake, then the title comes back. A new trace
    // before the icons are back: they still come home.
    stage.touchUpAt(centreOf(grid()->getTile(word[1].x, word[1].y)));
    EXPECT_EQ(label->string(), LevelJSON::getInstance()->getBoard(4)[0].substr(0, 2));
    stage.step(0.1f);
    stage.step(0.3f);
    EXPECT_EQ(label->string(), levelTitle(5));
    EXPECT_EQ(label->textColor(), (engine::Color4B{255, 149, 130, 255}));
    stage.tapAt(centreOf(grid()->getTile(word[0].x, word[0].y)));
    stage.step(0.5f);
    EXPECT_FLOAT_EQ(backIcon->position().x, backHome.x);
    EXPECT_FLOAT_EQ(hintButton->position().x, buttonHome.x);
}

TEST_F(GameSceneTest, ALongTraceShrinksToFitAcrossTheScreen) {
    // The last level's 5 x 8 board: a trace back and forth along four rows takes 20 tiles.
    startLevel(169);
    auto* label = find<engine::Label>("levelLabel");
    std::vector<BoardCell> snake;
    for (int y = 0; y < 4; ++y) {
        for (int step = 0; step < 5; ++step)
            snake.push_back({y % 2 == 0 ? step : 4 - step, y});
    }
    stage.touchDownAt(centreOf(grid()->getTile(snake[0].x, snake[0].y)));
    for (std::size_t i = 1; i < snake.size(); ++i) {
        stage.touchMoveAt(centreOf(grid()->getTile(snake[i].x, snake[i].y)));
        stage.touchMoveAt(centreOf(grid()->getTile(snake[i].x, snake[i].y)));
        const engine::Rect box = label->boundingBox();
        ASSERT_GE(box.minX(), 10.0f) << i + 1 << " letters: " << label->string();
        ASSERT_LE(box.maxX(), VisibleArea::getWidth(640) - 10.0f) << i + 1 << " letters: " << label->string();
    }
    EXPECT_EQ(label->string().size(), 20u);
    EXPECT_LT(label->fontSize(), 50.0f) << "twenty letters do not fit at the usual size";
    stage.touchUpAt(centreOf(grid()->getTile(snake.back().x, snake.back().y)));

    // The next trace starts at the usual size again.
    stage.touchDownAt(centreOf(grid()->getTile(0, 0)));
    EXPECT_FLOAT_EQ(label->fontSize(), 50.0f);
}

TEST_F(GameSceneTest, FoundWordsAreSavedAndTheLastOpensThePanelAfterItsLetters) {
    startLevel(1);
    const auto words = LevelJSON::getInstance()->getBoard(1);
    EXPECT_EQ(progress(), "000,000,000");
    trace(grid(), path(1, 0));
    EXPECT_EQ(progress(), "222,000,000");
    EXPECT_EQ(playedCount("sound/correct_spell.wav"), 1);
    trace(grid(), reversed(path(1, 1)));
    EXPECT_EQ(progress(), "222,000,000");
    trace(grid(), path(1, 1));
    trace(grid(), path(1, 2));
    EXPECT_TRUE(saveData().savedLevelGame.isEmpty());
    EXPECT_EQ(saveData().currentLevelIndex.asInt(), 2);
    EXPECT_EQ(saveData().currentXpCount.asInt(), 1);
    EXPECT_FALSE(engine::Director::instance().eventDispatcher().touchesEnabled());

    auto* panel = find("puzzleSolvedPanel");
    const float delay = static_cast<float>(words[2].size()) * 0.1f + 1.0f;
    stage.step(delay - 0.05f);
    EXPECT_FALSE(panel->isVisible());
    stage.step(0.1f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
}

// What a screen reader is told, and what the player feels, through a level played to its end.
TEST_F(GameSceneTest, TheLevelVerdictsHintsAndTheSolveAreAnnouncedAndFoundWordsVibrate) {
    GameScene* scene = startLevel(1);
    const auto words = LevelJSON::getInstance()->getBoard(1);
    ASSERT_EQ(words.size(), 3u);
    const std::string lengths = std::to_string(words[0].size()) + ", " + std::to_string(words[1].size()) +
                                " and " + std::to_string(words[2].size());
    ASSERT_EQ(bridge->announcements.size(), 1u);
    EXPECT_EQ(bridge->announcements[0], "Level 2: " + LevelJSON::getInstance()->getTheme(1) +
                                            ". 3 hidden words of " + lengths + " letters.");

    trace(grid(), path(1, 0));
    std::string backwards(words[1].rbegin(), words[1].rend());
    trace(grid(), reversed(path(1, 1)));
    scene->showLetterHint();
    EXPECT_EQ(bridge->vibrations, std::vector<int>{40});

    Preferences::setVibration(false);
    trace(grid(), path(1, 1));
    trace(grid(), path(1, 2));
    ASSERT_EQ(bridge->announcements.size(), 7u);
    EXPECT_EQ(bridge->announcements[1], words[0] + " found.");
    EXPECT_EQ(bridge->announcements[2], backwards + " is not a hidden word here.");
    EXPECT_EQ(bridge->announcements[3].rfind("Hint: letter ", 0), 0u) << bridge->announcements[3];
    EXPECT_EQ(bridge->announcements[5], words[2] + " found.");
    EXPECT_EQ(bridge->announcements[6], "Level 2 solved!");
    EXPECT_EQ(bridge->vibrations, std::vector<int>{40}) << "switched off";
}

TEST_F(GameSceneTest, TheSolvedLevelIsStoredWithAllItsRewardsInOneWriteBeforeThePanel) {
    saveData().currentXpCount.asInt(10);
    saveData().currentHintCount.asInt(25);
    startLevel(20);
    const std::size_t wordCount = LevelJSON::getInstance()->getBoard(20).size();
    for (std::size_t word = 0; word + 1 < wordCount; ++word)
        trace(grid(), path(20, static_cast<int>(word)));
    const long long writes = stage.store().writeCount();
    trace(grid(), path(20, static_cast<int>(wordCount) - 1));
    // A game killed between two writes would keep a part of the change, and one killed before the panel
    // opens would lose the panel's hints: on disk, as a restart reads it, the level is done whole at once.
    EXPECT_EQ(stage.store().writeCount() - writes, 1);
    EXPECT_FALSE(find("puzzleSolvedPanel")->isVisible());
    engine::KeyValueStore& restarted = stage.environment().reopenStore();
    EXPECT_EQ(restarted.getString("CURRENT_LEVEL_INDEX", ""), "21");
    EXPECT_EQ(restarted.getString("CURRENT_XP_COUNT", ""), "13");
    EXPECT_EQ(restarted.getString("CURRENT_HINT_COUNT", ""), "27");
    EXPECT_EQ(restarted.getString("SAVED_LEVEL_GAME", ""), "-1");
}

TEST_F(GameSceneTest, RewardGrowsEveryTenLevelsAndTheLastLeadsToTheEnd) {
    struct Case {
        int solvedBefore;
        int xp;
    };
    for (Case c : {Case{8, 1}, Case{9, 2}, Case{18, 2}, Case{19, 3}, Case{168, 17}, Case{169, 18}}) {
        saveData().currentXpCount.asInt(0);
        GameScene* scene = startLevel(c.solvedBefore);
        scene->puzzleSolved(5);
        EXPECT_EQ(saveData().currentXpCount.asInt(), c.xp) << "after level " << c.solvedBefore + 1;
        EXPECT_EQ(nextLayer<LevelEndScene>() != nullptr, c.solvedBefore == 169);
    }
}

TEST_F(GameSceneTest, ASolvedCustomBoardEarnsXpByItsSize) {
    struct Case {
        int side;
        int xp;
    };
    for (Case c : {Case{3, 1}, Case{4, 3}, Case{5, 5}, Case{6, 10}}) {
        // One word a row.
        std::vector<std::string> rows;
        std::vector<std::string> groups;
        for (int y = 0; y < c.side; ++y) {
            std::vector<std::string> letters;
            for (int x = 0; x < c.side; ++x)
                letters.push_back(std::to_string(x) + "," + std::to_string(y) + "," +
                                  static_cast<char>('A' + (x + y) % 26));
            rows.push_back(SavedGameText::join(letters, '|'));
            groups.push_back(std::string(static_cast<std::size_t>(c.side), '0'));
        }
        PlaySession::current().source = BoardSource::Custom;
        saveData().savedCustomBoard.asString(SavedGameText::join(rows, '#') + "@1");
        saveData().savedCustomGame.asString(SavedGameText::join(groups, ','));
        saveData().currentXpCount.asInt(0);
        GameScene* scene = show<GameScene>(GameScene::createScene());
        scene->puzzleSolved(c.side);
        EXPECT_EQ(saveData().currentXpCount.asInt(), c.xp) << c.side << " x " << c.side;
    }
}

TEST_F(GameSceneTest, ResumesFoundWordsAndRevealedLetters) {
    saveData().savedLevelGame.asString("222,010,000");
    startLevel(1);
    for (const BoardCell& p : path(1, 0))
        EXPECT_TRUE(grid()->getTile(p.x, p.y)->isDisabled());
    for (const BoardCell& p : path(1, 1))
        EXPECT_FALSE(grid()->getTile(p.x, p.y)->isDisabled());
    auto* hints = find<HintPanel>("hintPanel");
    const auto words = LevelJSON::getInstance()->getBoard(1);
    EXPECT_EQ(hints->getStrings()[0]->getString(0), words[0].substr(0, 1));
    EXPECT_EQ(hints->getStrings()[1]->getString(1), words[1].substr(1, 1));
    EXPECT_EQ(hints->getStrings()[1]->getString(0), "");
    EXPECT_EQ(hints->getEmptyLetterCount(), 5);
}

TEST_F(GameSceneTest, SavedProgressThatDoesNotFitIsDroppedAndTheLevelDealtFresh) {
    for (const char* saved : {"222,22", "2222,000,000", "222,000,000,000", "2x2,000,000"}) {
        saveData().savedLevelGame.asString(saved);
        startLevel(1);
        EXPECT_EQ(progress(), "000,000,000") << saved;
        EXPECT_EQ(find<HintPanel>("hintPanel")->getEmptyLetterCount(), 9) << saved;
        EXPECT_TRUE(log.contains("dropped saved progress")) << saved;
    }
    // A huge stored value is quoted short, never copied whole into the log.
    saveData().savedLevelGame.asString(std::string(100000, '2') + "\n");
    startLevel(1);
    EXPECT_EQ(progress(), "000,000,000");
    const std::string& line = log.lines().back();
    EXPECT_NE(line.find("dropped saved progress \"" + std::string(80, '2') + "...\""), std::string::npos)
        << line;
    EXPECT_LT(line.size(), 200u);
}

TEST_F(GameSceneTest, LetterHintRevealsAndSavesOneLetter) {
    GameScene* scene = startLevel(1);
    trace(grid(), path(1, 0));
    scene->showLetterHint();
    const std::string saved = progress();
    // Counts the ones without naming a place, so the scene may choose the letter. The first group
    // must stay as it was: a hint is not spent on a word already found.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '1'), 1);
    EXPECT_EQ(saved.substr(0, 4), "222,");
    EXPECT_EQ(playedCount("sound/letter_hint.wav"), 1);
    EXPECT_EQ(find<HintPanel>("hintPanel")->getEmptyLetterCount(), 5);
}

TEST_F(GameSceneTest, OnATallPhoneTheBoardIsCentredBetweenTheHeaderAndTheWordSlots) {
    // 9:19.5 with a 3 x 3 board (two rows of slots) and a 6 x 6 one (four rows); at 2:3 the slots keep
    // the middle of their panel.
    struct Case {
        engine::Size frame;
        int level;
    };
    for (const Case& c : {Case{{1080, 2340}, 2}, Case{{1080, 2340}, 110}, Case{{640, 960}, 2}}) {
        SCOPED_TRACE(std::to_string(int(c.frame.height)) + " level " + std::to_string(c.level));
        stage.director().setFrameSize(c.frame);
        startLevel(c.level);
        const auto worldY = [](const engine::Node* node, float y) {
            return node->parent()->convertToWorldSpace(engine::Vec2(0.0f, y)).y;
        };
        float boardTop = 0.0f;
        float boardBottom = stage.director().visibleSize().height;
        for (int x = 0; x < grid()->getColumns(); ++x) {
            for (int y = 0; y < grid()->getRows(); ++y) {
                const LetterTile* tile = grid()->getTile(x, y);
                boardTop = std::max(boardTop, worldY(tile, tile->boundingBox().maxY()));
                boardBottom = std::min(boardBottom, worldY(tile, tile->boundingBox().minY()));
            }
        }
        const HintPanel* slots = find<HintPanel>("hintPanel");
        float slotsTop = 0.0f;
        float slotsBottom = stage.director().visibleSize().height;
        for (const HintString* row : slots->getStrings()) {
            slotsTop = std::max(slotsTop, worldY(row, row->boundingBox().maxY()));
            slotsBottom = std::min(slotsBottom, worldY(row, row->boundingBox().minY()));
        }
        const float headerBottom = stage.director().visibleSize().height - VisibleArea::getHeight(120);
        if (c.frame.height > 960.0f) {
            EXPECT_NEAR(headerBottom - boardTop, boardBottom - slotsTop, 1.0f);
        } else {
            const float panelBottom = worldY(slots, slots->boundingBox().minY());
            const float panelTop = worldY(slots, slots->boundingBox().maxY());
            EXPECT_NEAR(slotsBottom - panelBottom, panelTop - slotsTop, 1.0f);
        }
    }
}

TEST_F(GameSceneTest, DirectionHintHidesTheButtonUntilTheNextFoundWord) {
    GameScene* scene = startLevel(20);
    auto* hintButton = find("hintButton");
    const engine::Vec2 buttonPlace = centreOf(hintButton);
    scene->showDirectionHint();
    EXPECT_FALSE(hintButton->isVisible());
    stage.step(0.6f);
    EXPECT_TRUE(scene->isDirectionHintShown());
    EXPECT_TRUE(grid()->getHandIcon()->isVisible());

    // The hidden button takes no press.
    stage.tapAt(buttonPlace);
    stage.step(0.5f);
    EXPECT_FALSE(find("hintMenuPanel")->isVisible());

    // A trace stops the hand; a wrong one starts it again.
    trace(grid(), reversed(path(20, 0)));
    EXPECT_GT(grid()->getHandIcon()->numberOfRunningActions(), 0);
    EXPECT_TRUE(scene->isDirectionHintShown());

    trace(grid(), path(20, 0));
    EXPECT_TRUE(hintButton->isVisible());
    EXPECT_FALSE(scene->isDirectionHintShown());
    stage.step(0.5f);
    stage.tapAt(buttonPlace);
    stage.step(0.5f);
    EXPECT_TRUE(find("hintMenuPanel")->isVisible());
}

TEST_F(GameSceneTest, TheQuestionMarkShowsTheHintsOwnedAsTheyAreSpentAndBought) {
    startLevel(20);
    EXPECT_EQ(text("hintCountLabel"), "25");
    tap(find("hintButton"));
    stage.step(0.5f);
    tap(findIn(find("hintMenuPanel"), "revealButton"));
    EXPECT_EQ(text("hintCountLabel"), "24");
    // A purchase: the store tells its scene.
    saveData().currentHintCount.asInt(74);
    dynamic_cast<IHint*>(stage.runningScene()->children().front())->updateHint();
    EXPECT_EQ(text("hintCountLabel"), "74");
}

TEST_F(GameSceneTest, APressWhereTheHiddenQuestionMarkSitsReachesNothing) {
    GameScene* scene = startLevel(20);
    auto* hintButton = find<CircleButton>("hintButton");
    const engine::Vec2 buttonPlace = centreOf(hintButton);
    scene->showDirectionHint();
    stage.step(0.6f);
    std::vector<const engine::Node*> pressed;
    PressWitness::setListener([&pressed](const engine::Node& widget) { pressed.push_back(&widget); });
    stage.sounds().clear();

    stage.touchDownAt(buttonPlace);
    EXPECT_FALSE(hintButton->pressedCircle()->isVisible());
    EXPECT_FLOAT_EQ(hintButton->scaleX(), 1.0f);
    stage.touchUpAt(buttonPlace);
    stage.step(0.5f);
    PressWitness::setListener(nullptr);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(stage.sounds().played().empty());
    EXPECT_FALSE(find("hintMenuPanel")->isVisible());
}

TEST_F(GameSceneTest, AWordFoundBeforeTheDirectionHintStartsEndsIt) {
    GameScene* scene = startLevel(20);
    auto* hintButton = find("hintButton");
    scene->showDirectionHint();
    stage.step(0.2f);
    trace(grid(), path(20, 0));
    EXPECT_TRUE(hintButton->isVisible());
    EXPECT_FALSE(scene->isDirectionHintShown());
    stage.step(1.0f);
    EXPECT_TRUE(hintButton->isVisible());
    EXPECT_FALSE(scene->isDirectionHintShown());
    EXPECT_FALSE(grid()->getHandIcon()->isVisible());

    // Bought again and the last words found at once: the next level starts with "?" and no hint.
    scene->showDirectionHint();
    const std::size_t wordCount = LevelJSON::getInstance()->getCoord(20).size();
    for (std::size_t word = 1; word < wordCount; ++word)
        trace(grid(), path(20, static_cast<int>(word)));
    stage.step(3.0f);
    auto* panel = find<PuzzleSolvedPanel>("puzzleSolvedPanel");
    ASSERT_TRUE(panel->isVisible());
    panel->scheduleCallback(0.0f);
    stage.step(2.0f);
    EXPECT_EQ(text("levelLabel"), levelTitle(22));
    EXPECT_TRUE(hintButton->isVisible());
    EXPECT_FALSE(scene->isDirectionHintShown());
    // A wrong trace replays no hint.
    trace(grid(), reversed(path(21, 0)));
    stage.step(1.0f);
    EXPECT_EQ(grid()->getHandIcon()->numberOfRunningActions(), 0);
}

TEST_F(GameSceneTest, TheTileUnderTheLiftingFingerCounts) {
    startLevel(1);
    // One move onto each tile, and the lift on the last: the moves test where the finger was.
    const std::vector<BoardCell> word = path(1, 0);
    stage.touchDownAt(centreOf(grid()->getTile(word[0].x, word[0].y)));
    for (std::size_t i = 1; i < word.size(); ++i)
        stage.touchMoveAt(centreOf(grid()->getTile(word[i].x, word[i].y)));
    stage.touchUpAt(centreOf(grid()->getTile(word.back().x, word.back().y)));
    EXPECT_EQ(progress(), "222,000,000");
}

TEST_F(GameSceneTest, OfTwoCopiesOfAWordTheOneTracedIsSavedAndRestored) {
    // A saved custom board from a build that could place one word twice: CAT on the top two rows.
    saveData().savedCustomBoard.asString("0,2,C|1,2,A|2,2,T#0,1,C|1,1,A|2,1,T#0,0,D|1,0,O|2,0,G@1");
    saveData().savedCustomGame.asString("000,000,000");
    PlaySession::current().source = BoardSource::Custom;
    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    trace(grid(), {{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(saveData().savedCustomGame.asString(), "000,222,000");

    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    EXPECT_FALSE(grid()->getTile(0, 2)->isDisabled());
    EXPECT_TRUE(grid()->getTile(0, 1)->isDisabled());
}

// A solved puzzle keeps no progress: one that marks every word found would leave a board with nothing
// to trace that never completes, and a direction hint that charges for no word.
TEST_F(GameSceneTest, SavedProgressMarkingEveryWordFoundIsDroppedAndThePuzzleDealtFresh) {
    saveData().savedLevelGame.asString("222,222,222");
    startLevel(1);
    EXPECT_EQ(progress(), "000,000,000");
    EXPECT_EQ(find<HintPanel>("hintPanel")->getEmptyLetterCount(), 9);
    EXPECT_TRUE(log.contains("dropped saved progress \"222,222,222\""));
    for (const BoardCell& p : path(1, 0))
        EXPECT_FALSE(grid()->getTile(p.x, p.y)->isDisabled());

    PlaySession::current().source = BoardSource::Custom;
    saveData().savedCustomBoard.asString("0,0,C|1,0,A|2,0,T#0,1,D|1,1,O|2,1,G#0,2,E|1,2,Y|2,2,E@0");
    saveData().savedCustomGame.asString("222,222,222");
    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    EXPECT_EQ(saveData().savedCustomGame.asString(), "000,000,000");
    trace(grid(), {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(saveData().savedCustomGame.asString(), "222,000,000") << "the board plays";
}

// Counts near the top of what is stored never overflow in a reward: they stop at the largest count.
TEST_F(GameSceneTest, HintsAndXpAtTheTopOfTheirRangeStayThereWhenALevelIsSolved) {
    engine::KeyValueStore::instance().setString("CURRENT_HINT_COUNT", "2147483647");
    engine::KeyValueStore::instance().setString("CURRENT_XP_COUNT", "2147483647");
    GameScene* scene = startLevel(20);
    scene->puzzleSolved(5);
    engine::KeyValueStore& restarted = stage.environment().reopenStore();
    EXPECT_EQ(restarted.getString("CURRENT_HINT_COUNT", ""), std::to_string(Economy::maxCount));
    EXPECT_EQ(restarted.getString("CURRENT_XP_COUNT", ""), std::to_string(Economy::maxCount));
    EXPECT_TRUE(log.contains("Stored CURRENT_HINT_COUNT \"2147483647\" is outside 0..999999999"));
}

// The tiles and the hint panel draw A to Z only: a saved board with another letter is no board to play,
// and is kept aside rather than lost.
TEST_F(GameSceneTest, ASavedCustomBoardWithALetterOutsideAToZIsKeptAsideAndANewOneDealt) {
    const std::string broken = "0,0,c|1,0,A|2,0,T#0,1,D|1,1,O|2,1,G#0,2,E|1,2,Y|2,2,E@1";
    PlaySession::current().source = BoardSource::Custom;
    PlaySession::current().customOptions = CustomGameVariable(4, 4, true);
    saveData().savedCustomBoard.asString(broken);
    saveData().savedCustomGame.asString("000,100,000");
    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    EXPECT_TRUE(log.contains("dropped the saved custom board"));
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    EXPECT_EQ(store.getString("BROKEN_CUSTOM_BOARD", ""), broken);
    EXPECT_EQ(store.getString("BROKEN_CUSTOM_GAME", ""), "000,100,000");
    EXPECT_NE(saveData().savedCustomBoard.asString(), broken);
}

TEST_F(GameSceneTest, AStoredLevelIndexOutOfRangeIsReadAsTheNearestLevel) {
    saveData().showHelp.asFalse();
    engine::KeyValueStore::instance().setString("CURRENT_LEVEL_INDEX", "-4");
    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    EXPECT_EQ(text("levelLabel"), levelTitle(1));
    ASSERT_NE(grid()->getTile(0, 0), nullptr);
    trace(grid(), path(0, 0));
    EXPECT_EQ(progress().substr(0, path(0, 0).size()), std::string(path(0, 0).size(), '2'));
    // Written with the progress, the index is a usable one again.
    EXPECT_EQ(engine::KeyValueStore::instance().getString("CURRENT_LEVEL_INDEX", ""), "0");
}

// A press acts on what it began on: a trace lifted over the back icon is judged and stays in the
// level, and a press begun on the back icon and lifted over the board neither leaves nor traces.
TEST_F(GameSceneTest, ATraceAndTheBackIconTakeOnlyThePressesTheyBeganOn) {
    startLevel(4);
    const std::vector<BoardCell> word = path(4, 0);
    const engine::Vec2 back = centreOf(find("backIcon"));
    stage.touchDownAt(centreOf(grid()->getTile(word[0].x, word[0].y)));
    stage.touchMoveAt(centreOf(grid()->getTile(word[1].x, word[1].y)));
    stage.touchMoveAt(centreOf(grid()->getTile(word[1].x, word[1].y)));
    stage.touchMoveAt(back);
    stage.touchUpAt(back);
    EXPECT_EQ(nextLayer<HomeScene>(), nullptr);
    EXPECT_EQ(GameScene::lastVerdict(), "wrong");
    stage.step(1.0f);

    stage.touchDownAt(back);
    stage.touchMoveAt(centreOf(grid()->getTile(word[0].x, word[0].y)));
    stage.touchUpAt(centreOf(grid()->getTile(word[0].x, word[0].y)));
    EXPECT_EQ(nextLayer<HomeScene>(), nullptr);
    EXPECT_EQ(text("levelLabel"), levelTitle(5));
    stage.tapAt(back);
    EXPECT_NE(nextLayer<HomeScene>(), nullptr);
}

TEST_F(GameSceneTest, BackKeyLeavesWhileTheGateIsClosed) {
    startLevel(1);
    engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
    stage.tapAt(centreOf(find("backIcon")));
    EXPECT_EQ(nextLayer<HomeScene>(), nullptr);
    stage.pressBack();
    EXPECT_NE(nextLayer<HomeScene>(), nullptr);
    EXPECT_EQ(playedCount("sound/back.mp3"), 1);
    stage.step(0.5f);
    EXPECT_TRUE(
        engine::Director::instance().eventDispatcher().touchesEnabled()); // the home scene opens the gate
}

// Leaving a custom board between its last word and its panel leaves the gate closed; the next board
// dealt must still take touches.
TEST_F(GameSceneTest, ANewSceneOpensAGateLeftClosedByTheLastOne) {
    engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
    startLevel(1);
    EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
    trace(grid(), path(1, 0));
    EXPECT_EQ(progress().substr(0, progress().find(',')), std::string(path(1, 0).size(), '2'));
}

TEST_F(GameSceneTest, NextLevelIsDealtIntoTheSameBoardBehindAClosedGate) {
    GameScene* scene = startLevel(1);
    saveData().currentLevelIndex.asInt(2);
    scene->beforeNextPuzzle();
    EXPECT_FALSE(engine::Director::instance().eventDispatcher().touchesEnabled());
    EXPECT_EQ(text("levelLabel"), levelTitle(3));
    EXPECT_EQ(progress(), "000,000,000");
    stage.step(0.95f);
    EXPECT_FALSE(engine::Director::instance().eventDispatcher().touchesEnabled());
    stage.step(0.1f);
    EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
    EXPECT_FLOAT_EQ(find("levelLabel")->scaleX(), 1.0f);
}

} // namespace

namespace {

// Every finished trace is answered as the rules judge it: a right word anywhere it leaves room, told
// "other spot" where it does not, a bonus word with its own sound, a wrong trace with the wrong sound and
// its letters held in the header while its tiles shake, a single tile with nothing at all.
TEST_F(GameSceneTest, EachFinishedTraceIsAnsweredAsTheRulesJudgeIt) {
    struct Case {
        const char* name;
        const char* board;
        std::vector<BoardCell> trace;
        const char* verdict;
        const char* sound;
        const char* header;
        const char* progress;
    };
    const Case cases[] = {
        {"a right word in the other spot",
         capHatTie,
         {{2, 1}, {1, 0}, {1, 1}},
         "other-spot",
         "sound/other_spot.wav",
         "Right word, other spot",
         "000,000,000"},
        {"a right word along the other cover",
         bitPieFan,
         {{0, 2}, {1, 1}, {2, 2}},
         "word",
         "sound/correct_spell.wav",
         "",
         "222,000,000"},
        {"a bonus word",
         bitPieFan,
         {{0, 2}, {1, 2}, {2, 2}, {2, 1}},
         "bonus",
         "sound/bonus_word.wav",
         "Bonus word: BITE",
         "000,000,000"},
        {"no word",
         bitPieFan,
         {{0, 2}, {1, 2}, {0, 1}},
         "wrong",
         "sound/wrong_spell.wav",
         "BIP",
         "000,000,000"},
        {"a single tile", bitPieFan, {{1, 1}}, "too-short", nullptr, "", "000,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveData().currentHintCount.asInt(10);
        startCustom(c.board);
        stage.sounds().clear();
        trace(grid(), c.trace);
        EXPECT_EQ(GameScene::lastVerdict(), c.verdict);
        for (const char* sound : {"sound/other_spot.wav", "sound/correct_spell.wav", "sound/bonus_word.wav",
                                  "sound/wrong_spell.wav"})
            EXPECT_EQ(playedCount(sound), c.sound && std::string(c.sound) == sound ? 1 : 0) << sound;
        EXPECT_EQ(text("levelLabel"), c.header);
        EXPECT_EQ(saveData().savedCustomGame.asString(), c.progress);
        EXPECT_EQ(saveData().currentHintCount.asInt(), 10) << "nothing is charged";
        const bool found = std::string(c.verdict) == "word";
        for (const BoardCell& tile : c.trace)
            EXPECT_EQ(grid()->getTile(tile.x, tile.y)->isDisabled(), found);
        stage.step(1.1f);
        EXPECT_EQ(text("levelLabel"), "") << "the custom board's title is back";
    }
}

TEST_F(GameSceneTest, AWrongTraceShakesItsTilesUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        Preferences::setReducedMotion(reduced);
        startCustom(bitPieFan);
        LetterTile* tile = grid()->getTile(0, 1);
        const engine::Vec2 rest = tile->face()->position();
        trace(grid(), {{0, 2}, {1, 2}, {0, 1}});
        stage.step(0.05f);
        EXPECT_EQ(tile->face()->position() != rest, !reduced) << (reduced ? "reduced" : "full") << " motion";
        stage.step(0.5f);
        EXPECT_EQ(tile->face()->position(), rest);
    }
    Preferences::setReducedMotion(false);
}

// With reduced motion the tutorial's overlay and the board under it stand in their places at once, and
// the solved panel's texts, circles and buttons appear at their full size, never growing through it.
TEST_F(GameSceneTest, TheTutorialAndTheSolvedPanelOnlyMoveWithFullMotion) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Preferences::setReducedMotion(reduced);
        saveData().currentLevelIndex.asInt(0);
        saveData().showHelp.asTrue();
        GameScene* scene = show<GameScene>(GameScene::createScene());
        stage.step(0.05f);
        auto* overlay = find<engine::ColorLayer>("helpOverlay");
        ASSERT_NE(overlay, nullptr);
        const float height = scene->contentSize().height;
        EXPECT_EQ(overlay->position().y == height - VisibleArea::getHeight(300), reduced);
        stage.step(1.0f);
        trace(grid(), reversed(path(0, 0)));
        stage.step(0.05f);
        EXPECT_EQ(overlay->position().y == VisibleArea::getHeight(200), reduced);
        EXPECT_EQ(grid()->position().y == VisibleArea::getHeight(200), reduced);
        stage.step(0.5f);

        auto* panel = find<PuzzleSolvedPanel>("puzzleSolvedPanel");
        saveData().currentLevelIndex.asInt(1);
        engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
        panel->open(1);
        bool grewThrough = false;
        for (int frame = 0; frame < 32; ++frame) {
            stage.step(0.05f);
            for (const char* name : {"titleLabel", "puzzleNameLabel", "messageLabel", "xpCircle",
                                     "hintCircle", "continueButton"}) {
                const float scale = findIn(panel, name)->scaleX();
                grewThrough = grewThrough || (scale != 0.0f && scale != 1.0f);
            }
        }
        EXPECT_EQ(grewThrough, !reduced);
        for (const char* name : {"titleLabel", "messageLabel", "xpCircle", "continueButton"})
            EXPECT_FLOAT_EQ(findIn(panel, name)->scaleX(), 1.0f) << name;
        // Closing shrinks them away, or with reduced motion takes them at once.
        panel->scheduleCallback(0.0f);
        stage.step(0.02f);
        for (const char* name : {"titleLabel", "messageLabel", "xpCircle", "continueButton"})
            EXPECT_EQ(findIn(panel, name)->scaleX() == 0.0f, reduced) << name;
        stage.step(0.3f);
    }
    Preferences::setReducedMotion(false);
}

// A custom board of two covers, finished along the one the generator did not lay: each word is kept
// where it was traced, the saved board records it, and a restart brings the board back so.
TEST_F(GameSceneTest, ABoardFinishedAlongItsOtherCoverComesBackAfterARestart) {
    startCustom(bitPieFan);
    trace(grid(), {{0, 2}, {1, 1}, {2, 2}});
    EXPECT_EQ(saveData().savedCustomGame.asString(), "222,000,000");
    EXPECT_EQ(saveData().savedCustomBoard.asString(),
              "0,2,B|1,1,I|2,2,T#0,1,P|1,2,I|2,1,E#0,0,F|1,0,A|2,0,N@1");

    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    for (const BoardCell& tile : std::vector<BoardCell>{{0, 2}, {1, 1}, {2, 2}})
        EXPECT_TRUE(grid()->getTile(tile.x, tile.y)->isDisabled());
    EXPECT_FALSE(grid()->getTile(1, 2)->isDisabled());
    trace(grid(), {{0, 1}, {1, 2}, {2, 1}});
    EXPECT_EQ(saveData().savedCustomGame.asString(), "222,222,000");

    // The last word with one move onto each tile, the lift on the last: the header keeps the whole word.
    saveData().currentXpCount.asInt(0);
    stage.touchDownAt(centreOf(grid()->getTile(0, 0)));
    stage.touchMoveAt(centreOf(grid()->getTile(1, 0)));
    stage.touchMoveAt(centreOf(grid()->getTile(2, 0)));
    stage.touchUpAt(centreOf(grid()->getTile(2, 0)));
    EXPECT_EQ(GameScene::lastVerdict(), "word");
    EXPECT_EQ(text("levelLabel"), "FAN");
    EXPECT_EQ(saveData().currentXpCount.asInt(), 1);
    EXPECT_TRUE(saveData().savedCustomBoard.isEmpty());
}

TEST_F(GameSceneTest, BonusWordsCountOnceABoardAndEveryTenthEarnsAHint) {
    engine::KeyValueStore::instance().setString("BONUS_WORD_COUNT", "9");
    saveData().currentHintCount.asInt(10);
    startCustom(bitPieFan);
    const std::vector<BoardCell> bite = {{0, 2}, {1, 2}, {2, 2}, {2, 1}};
    trace(grid(), bite);
    EXPECT_EQ(text("levelLabel"), "Bonus word: BITE, +1 hint");
    EXPECT_EQ(saveData().currentHintCount.asInt(), 11);
    EXPECT_EQ(engine::KeyValueStore::instance().getString("BONUS_WORD_COUNT", ""), "10");
    EXPECT_EQ(engine::KeyValueStore::instance().getString("SAVED_CUSTOM_BONUS", ""), "BITE");
    stage.step(1.1f);
    EXPECT_EQ(text("bonusCounter"), "BONUS 1");
    EXPECT_TRUE(find("bonusCounter")->isVisible());

    trace(grid(), bite);
    EXPECT_EQ(GameScene::lastVerdict(), "bonus-again");
    EXPECT_EQ(text("levelLabel"), "BITE: bonus counted");
    EXPECT_EQ(engine::KeyValueStore::instance().getString("BONUS_WORD_COUNT", ""), "10");

    // After a restart the board still knows its bonus words.
    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    EXPECT_EQ(text("bonusCounter"), "BONUS 1");
    trace(grid(), bite);
    EXPECT_EQ(GameScene::lastVerdict(), "bonus-again");
    EXPECT_EQ(saveData().currentHintCount.asInt(), 11);
}

} // namespace
