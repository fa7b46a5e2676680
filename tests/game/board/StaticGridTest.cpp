#include "board/StaticGrid.h"

#include "game/BoardStage.h"
#include "rules/PuzzleProgress.h"
#include "support/LogCapture.h"

#include "engine/action/Action.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Paths = std::vector<std::vector<BoardCell>>;
using Words = std::vector<std::string>;

// 3 x 3, one word per row: CAT on top, ACT in the middle, DOG at the bottom, each left to right. The
// letters C, A, T also lie on the path (1,1) (1,2) (2,2), which is not a word's path.
const Words smallWords = {"CAT", "ACT", "DOG"};
// Path i belongs to word i, and point k of a path holds letter k of its word. Each tile is used
// exactly once.
const Paths smallPaths = {{{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}};

// A 4 x 4 board: CAT, DOGS, FISH, BIRDS.
const Words wideWords = {"CAT", "DOGS", "FISH", "BIRDS"};
// The paths bend, but consecutive points stay neighbours, so each can be traced. Their lengths 3 +
// 4 + 4 + 5 fill the 16 tiles.
const Paths widePaths = {{{0, 3}, {1, 3}, {2, 3}},
                         {{3, 3}, {3, 2}, {2, 2}, {1, 2}},
                         {{0, 2}, {0, 1}, {0, 0}, {1, 0}},
                         {{1, 1}, {2, 1}, {3, 1}, {3, 0}, {2, 0}}};

// One word per row, left to right, for boards of any shape.
void rowPuzzle(int columns, int rows, Words& words, Paths& paths) {
    words.clear();
    paths.clear();
    for (int y = 0; y < rows; ++y) {
        words.push_back(std::string(static_cast<std::size_t>(columns), static_cast<char>('A' + y)));
        std::vector<BoardCell> path;
        for (int x = 0; x < columns; ++x)
            path.emplace_back(x, y);
        paths.push_back(path);
    }
}

// The hidden word that the board's trace finds, as the game scene asks the rules; "" for none.
std::string wordTracedOn(const StaticGrid& board, const Words& words, const Paths& paths) {
    std::string problem;
    PuzzleProgress progress(Puzzle(words, paths, problem));
    const JudgedTrace judged = progress.judgeTrace(board.tracedCells());
    return judged.verdict == TraceVerdict::Found ? words[*judged.word] : "";
}

class StaticGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = StaticGrid::create();
        ASSERT_NE(board, nullptr);
        stage.scene->addChild(board);
    }

    // Deals a puzzle and waits until every tile has dropped in.
    void deal(const Words& words, const Paths& paths) {
        // The second that follows outlasts the drop-in, whose last tile starts by about 0.4
        // seconds. Clearing the sounds afterwards lets tests count from zero without the landing
        // sounds.
        board->makeBoard(words, paths);
        stage.harness.step(1.0f);
        stage.harness.sounds().clear();
    }

    Vec2 centreOf(int x, int y) const {
        const LetterTile* tile = board->getTile(x, y);
        const float half = tile->side() / 2.0f;
        return tile->convertToWorldSpace(Vec2(half, half));
    }
    static engine::Touch touch(Vec2 location, Vec2 previous) {
        engine::Touch t;
        t.location = location;
        t.previousLocation = previous;
        return t;
    }
    bool beginOn(int x, int y) { return board->checkTouchBegan(touch(centreOf(x, y), centreOf(x, y))); }
    // A move whose previous location was on tile (x, y).
    void slideOnto(int x, int y) { board->checkTouchMove(touch(centreOf(x, y), centreOf(x, y))); }
    void trace(const std::vector<BoardCell>& tiles) {
        ASSERT_TRUE(beginOn(tiles.front().x, tiles.front().y));
        for (std::size_t i = 1; i < tiles.size(); ++i)
            slideOnto(tiles[i].x, tiles[i].y);
    }
    std::vector<BoardCell> selectedCoordinates() const {
        std::vector<BoardCell> result;
        for (const auto& tile : board->getSelection()) {
            const auto [x, y] = tile->getCoordinate();
            result.emplace_back(static_cast<int>(x), static_cast<int>(y));
        }
        return result;
    }
    // The trace's ticks played so far, in order.
    std::vector<std::string> ticks() {
        std::vector<std::string> played;
        for (const auto& request : stage.harness.sounds().played())
            if (request.assetPath.starts_with("sound/letter_select_"))
                played.push_back(request.assetPath);
        return played;
    }

    tilecrest_test::BoardStage stage;
    StaticGrid* board = nullptr;
};

TEST_F(StaticGridTest, TileSizesAndMarginsInTheDesignSpace) {
    struct Case {
        int columns, rows;
        float tile;
        float horizontalMargin, verticalMargin;
    };
    // The tile side is the smaller of 600 / columns and 600 / rows, and what is left over is split
    // into two margins. For 5 x 8 that is min(120, 75) = 75; the columns take 375, and half of the
    // remaining 225 is 112.5, expected as the whole number 112.
    const Case cases[] = {
        {3, 3, 200, 0, 0}, {4, 4, 150, 0, 0}, {5, 5, 120, 0, 0}, {6, 6, 100, 0, 0}, {5, 8, 75, 112, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        Words words;
        Paths paths;
        rowPuzzle(c.columns, c.rows, words, paths);
        // The first round remakes a board that was never made, so remaking must also work from
        // empty. Later rounds replace a board of another shape.
        board->remakeBoard(words, paths);

        EXPECT_EQ(board->contentSize(), engine::Size(640, 640));
        EXPECT_EQ(board->position(), Vec2(0, 200));
        ASSERT_NE(board->getBoardLayer(), nullptr);
        EXPECT_EQ(board->getBoardLayer()->contentSize(), engine::Size(600, 600));
        EXPECT_EQ(board->getBoardLayer()->position(), Vec2(20, 20));
        EXPECT_EQ(board->getColumns(), c.columns);
        EXPECT_EQ(board->getRows(), c.rows);
        EXPECT_EQ(board->getTileSize(), c.tile);
        EXPECT_EQ(board->getTile(0, 0)->position(), Vec2(c.horizontalMargin, c.verticalMargin));
        // For 5 x 8 the top right tile sits at 112 + 75 * 4 = 412 and 0 + 75 * 7 = 525.
        EXPECT_EQ(board->getTile(c.columns - 1, c.rows - 1)->position(),
                  Vec2(c.horizontalMargin + c.tile * static_cast<float>(c.columns - 1),
                       c.verticalMargin + c.tile * static_cast<float>(c.rows - 1)));
        EXPECT_EQ(board->getTile(c.columns - 1, c.rows - 1)->getLetter(),
                  std::string(1, static_cast<char>('A' + c.rows - 1)));
        // One column past the right edge gives null rather than a read outside the grid.
        EXPECT_EQ(board->getTile(c.columns, 0), nullptr);
    }
}

TEST_F(StaticGridTest, DealtTilesDropInOneByOneWithinTheFirstHalfSecond) {
    board->makeBoard(smallWords, smallPaths);
    std::vector<engine::Node*> faces;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            faces.push_back(board->getTile(x, y)->face());
    for (float moved : stage.firstMoveTimes(faces, 0.8f)) {
        EXPECT_GE(moved, 0.1f);
        EXPECT_LE(moved, 0.41f);
    }
    EXPECT_GE(stage.timesPlayed("sound/button_touch.wav"), 3);
}

// The 40 tiles of an 8 x 5 board land within a third of a second: a tap each would sound as loud as a
// win. No more than three landing taps ever sound together.
TEST_F(StaticGridTest, TheEntryPlaysAtMostThreeTapsTogether) {
    Words words;
    Paths paths;
    rowPuzzle(5, 8, words, paths);
    board->makeBoard(words, paths);
    std::vector<float> tapTimes;
    const float frame = 0.01f;
    for (int k = 1; k <= 80; ++k) {
        engine::Director::instance().runFrame(frame);
        while (static_cast<int>(tapTimes.size()) < stage.timesPlayed("sound/button_touch.wav"))
            tapTimes.push_back(static_cast<float>(k) * frame);
    }
    EXPECT_GE(tapTimes.size(), 6u) << "the entry is still heard";
    for (float at : tapTimes) {
        const auto together = std::count_if(tapTimes.begin(), tapTimes.end(), [at](float other) {
            return other <= at && at - other < LetterTile::landTapSeconds - 0.01f;
        });
        EXPECT_LE(together, 3) << "at " << at << " s";
    }
}

TEST_F(StaticGridTest, OnlyTheExactPathInOrderIsTheWord) {
    deal(smallWords, smallPaths);
    struct Case {
        const char* what;
        std::vector<BoardCell> traced;
        std::string found;
    };
    const Case cases[] = {
        {"CAT along its path", {{0, 2}, {1, 2}, {2, 2}}, "CAT"},
        {"ACT along its path", {{0, 1}, {1, 1}, {2, 1}}, "ACT"},
        {"CAT's tiles backwards", {{2, 2}, {1, 2}, {0, 2}}, ""},
        {"the letters C, A, T on another path", {{1, 1}, {1, 2}, {2, 2}}, ""},
        {"part of a word", {{0, 0}, {1, 0}}, ""},
    };
    for (const Case& c : cases) {
        trace(c.traced);
        EXPECT_EQ(wordTracedOn(*board, smallWords, smallPaths), c.found) << c.what;
        board->releaseSelectedLetters();
    }
    trace({{1, 1}, {1, 2}, {2, 2}});
    EXPECT_EQ(board->getCurrentWord(), "CAT");
}

TEST_F(StaticGridTest, AWordThatReadsTheSameAnotherWayIsFoundOnItsOwnTiles) {
    // EYE along the top row; ADD up the left edge and across, so A touches both Ds; TOP along the rest.
    const Words words = {"EYE", "ADD", "TOP"};
    const Paths paths = {{{0, 2}, {1, 2}, {2, 2}}, {{0, 0}, {0, 1}, {1, 1}}, {{1, 0}, {2, 0}, {2, 1}}};
    deal(words, paths);
    struct Case {
        const char* what;
        std::vector<BoardCell> traced;
        std::string found;
    };
    const Case cases[] = {
        {"EYE from its other E", {{2, 2}, {1, 2}, {0, 2}}, "EYE"},
        {"ADD through its Ds the other way round", {{0, 0}, {1, 1}, {0, 1}}, "ADD"},
        {"TOP backwards spells POT", {{2, 1}, {2, 0}, {1, 0}}, ""},
        {"ADD's tiles in an order that spells DAD", {{0, 1}, {0, 0}, {1, 1}}, ""},
    };
    for (const Case& c : cases) {
        trace(c.traced);
        EXPECT_EQ(wordTracedOn(*board, words, paths), c.found) << c.what;
        board->releaseSelectedLetters();
    }
}

TEST_F(StaticGridTest, TheTileUnderTheLiftingFingerEndsTheTrace) {
    deal(smallWords, smallPaths);
    // Down on C, one move onto A, one onto T, lift on T: the moves test where the finger was (C, then
    // A), and the lift adds T.
    ASSERT_TRUE(beginOn(0, 2));
    slideOnto(0, 2);
    board->checkTouchMove(touch(centreOf(2, 2), centreOf(1, 2)));
    EXPECT_EQ(board->getCurrentWord(), "CA");
    board->checkTouchEnd(touch(centreOf(2, 2), centreOf(2, 2)));
    EXPECT_EQ(board->getCurrentWord(), "CAT");
    EXPECT_EQ(board->tracedCells(), smallPaths[0]);
    // A lift off the board or two steps away adds nothing.
    board->releaseSelectedLetters();
    ASSERT_TRUE(beginOn(0, 0));
    board->checkTouchEnd(touch(centreOf(2, 0), centreOf(0, 0)));
    board->checkTouchEnd(touch(Vec2(-50, -50), centreOf(0, 0)));
    EXPECT_EQ(board->getCurrentWord(), "D");
}

TEST_F(StaticGridTest, SlidingBackRemovesTheLastLetterAndSoundsThePreviousTile) {
    deal(smallWords, smallPaths);
    trace({{0, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(board->getCurrentWord(), "CAT");
    // Each tile ticks a step higher than the one before it.
    EXPECT_EQ(ticks(), (std::vector<std::string>{"sound/letter_select_1.mp3", "sound/letter_select_2.mp3",
                                                 "sound/letter_select_3.mp3"}));

    slideOnto(1, 2);
    EXPECT_EQ(board->getCurrentWord(), "CA");
    EXPECT_EQ(selectedCoordinates(), (std::vector<BoardCell>{{0, 2}, {1, 2}}));
    EXPECT_FALSE(board->getTile(2, 2)->isSelected());
    EXPECT_TRUE(board->getTile(1, 2)->isSelected());
    // The tile slid back onto ticks again at its own place's pitch.
    EXPECT_EQ(ticks().size(), 4u);
    EXPECT_EQ(ticks().back(), "sound/letter_select_2.mp3");
    EXPECT_EQ(board->getTraceNode()->shapes().size(), 1u);
}

TEST_F(StaticGridTest, CuttingBackFurtherEndsTheTraceOnTheTileSlidTo) {
    deal(smallWords, smallPaths);
    // C A T, then down to T of ACT, then back onto A of CAT (adjacent to that T).
    trace({{0, 2}, {1, 2}, {2, 2}, {2, 1}, {1, 2}});
    EXPECT_EQ(selectedCoordinates(), (std::vector<BoardCell>{{0, 2}, {1, 2}}));
    EXPECT_FALSE(board->getTile(2, 1)->isSelected());
    EXPECT_FALSE(board->getTile(2, 2)->isSelected());
}

TEST_F(StaticGridTest, TheLastTileAgainOrATileTwoStepsAwayChangesNothing) {
    deal(smallWords, smallPaths);
    ASSERT_TRUE(beginOn(0, 2));
    slideOnto(0, 2); // the last tile again
    slideOnto(2, 2); // two steps away
    slideOnto(2, 0); // two steps away diagonally
    EXPECT_EQ(board->getCurrentWord(), "C");
    EXPECT_EQ(ticks().size(), 1u);
    EXPECT_TRUE(board->getTraceNode()->shapes().empty());
}

TEST_F(StaticGridTest, AMoveTestsWhereTheFingerWasNotWhereItIs) {
    deal(smallWords, smallPaths);
    ASSERT_TRUE(beginOn(0, 2));
    // Now on A, but the move before was still on C.
    board->checkTouchMove(touch(centreOf(1, 2), centreOf(0, 2)));
    EXPECT_EQ(board->getCurrentWord(), "C");
    // The next move reports A as where the finger was.
    board->checkTouchMove(touch(centreOf(2, 2), centreOf(1, 2)));
    EXPECT_EQ(board->getCurrentWord(), "CA");
}

TEST_F(StaticGridTest, MovesOffTheBoardAndWithoutATraceAreIgnored) {
    deal(smallWords, smallPaths);
    // No trace began: a move does nothing.
    slideOnto(0, 2);
    EXPECT_TRUE(board->getSelection().empty());
    // A touch that begins between tiles starts nothing.
    EXPECT_FALSE(board->checkTouchBegan(touch({20.0f, 100.0f}, {20.0f, 100.0f})));
    EXPECT_FALSE(board->isTracing());

    ASSERT_TRUE(beginOn(0, 0));
    // The finger is below the board now (the board starts 200 points up), though it was on O.
    board->checkTouchMove(touch({300.0f, 150.0f}, centreOf(1, 0)));
    // O is next to D and would have joined if only the previous location counted. A move whose
    // current location is off the board is dropped before that.
    EXPECT_EQ(board->getCurrentWord(), "D");
}

TEST_F(StaticGridTest, TheTraceLineJoinsTileCentresInTheBoardsSpace) {
    deal(smallWords, smallPaths);
    trace({{0, 2}, {1, 2}, {2, 1}});
    const engine::DrawNode* line = board->getTraceNode();
    EXPECT_EQ(line->opacity(), 100);
    ASSERT_EQ(line->shapes().size(), 2u);
    const engine::DrawNode::Segment& first = line->shapes()[0].segment;
    EXPECT_EQ(line->shapes()[0].kind, engine::DrawNode::ShapeKind::Segment);
    // Tile (0, 2) spans 0..200 and 400..600 in the board layer, which sits at (20, 20).
    EXPECT_EQ(first.from, Vec2(120, 520));
    // Tile (1, 2) is centred at (300, 500) in the layer, which gives (320, 520) after adding the
    // layer's offset of 20. In the same way tile (2, 1) at (500, 300) becomes the (520, 320)
    // checked below.
    EXPECT_EQ(first.to, Vec2(320, 520));
    EXPECT_EQ(first.radius, 20.0f);
    EXPECT_EQ(first.color, (engine::Color4F{0, 0, 0, 0.2f}));
    EXPECT_EQ(line->shapes()[1].segment.to, Vec2(520, 320));
}

TEST_F(StaticGridTest, AFoundWordsTilesFallOutOneAfterAnother) {
    deal(wideWords, widePaths);
    trace(widePaths[1]);
    ASSERT_EQ(board->tracedCells(), widePaths[1]);
    std::vector<engine::Node*> faces;
    for (const BoardCell& p : widePaths[1])
        faces.push_back(board->getTile(p.x, p.y)->face());

    board->disableSelectedLetters();
    for (const BoardCell& p : widePaths[1]) {
        EXPECT_TRUE(board->getTile(p.x, p.y)->isDisabled());
        EXPECT_EQ(board->getTile(p.x, p.y)->icon()->color(), LetterTile::solvedColor);
    }
    EXPECT_TRUE(board->getSelection().empty());
    EXPECT_FALSE(board->isTracing());
    EXPECT_EQ(board->getCurrentWord(), "");
    EXPECT_TRUE(board->getTraceNode()->shapes().empty());

    const std::vector<float> moved = stage.firstMoveTimes(faces, 1.0f);
    const float expected[] = {0.3f, 0.4f, 0.5f, 0.6f};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(moved[i], expected[i], 0.015f) << "letter " << i;
}

TEST_F(StaticGridTest, ADisabledTileCanNeitherStartNorJoinATrace) {
    deal(smallWords, smallPaths);
    trace(smallPaths[1]);
    board->disableSelectedLetters();
    // Lets the used tiles fall out completely. The touches below still aim at the tile's own spot,
    // where the face used to be.
    stage.harness.step(1.0f);

    EXPECT_FALSE(board->checkTouchBegan(touch(centreOf(1, 1), centreOf(1, 1))));
    EXPECT_FALSE(board->isTracing());
    // From C of CAT, down onto the used C of ACT: refused.
    ASSERT_TRUE(beginOn(0, 2));
    // Tile (1, 1) is a diagonal neighbour of (0, 2), so distance cannot be the reason it is
    // refused; being disabled is.
    slideOnto(1, 1);
    EXPECT_EQ(board->getCurrentWord(), "C");
}

TEST_F(StaticGridTest, AWrongWordFlashesRedAndDropsTheTrace) {
    deal(smallWords, smallPaths);
    trace({{2, 2}, {1, 2}, {0, 2}});
    // The trace reads TAC. The selection is emptied at once while the tiles go on flashing, so the
    // flash must not depend on them still being selected.
    board->releaseSelectedLetters();
    EXPECT_TRUE(board->getSelection().empty());
    EXPECT_FALSE(board->isTracing());
    EXPECT_EQ(board->getCurrentWord(), "");
    EXPECT_TRUE(board->getTraceNode()->shapes().empty());
    stage.harness.step(0.1f);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(board->getTile(x, 2)->icon()->color(), LetterTile::wrongColor);
        EXPECT_FALSE(board->getTile(x, 2)->isSelected());
    }
    stage.harness.step(0.1f);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(board->getTile(x, 2)->icon()->color(), LetterTile::normalColor);
}

TEST_F(StaticGridTest, ARestoredGameConsumesOnlyWordsMarkedFound) {
    board->makeBoard(wideWords, widePaths);
    board->loadSavedGame({"222", "0000", "2222", "00100"}, widePaths, wideWords);
    for (std::size_t i = 0; i < widePaths.size(); ++i) {
        for (const BoardCell& p : widePaths[i])
            EXPECT_EQ(board->getTile(p.x, p.y)->isDisabled(), i == 0 || i == 2) << i;
    }
    // Right away, before the deal's drop-in has even started: the found tiles show only the overlay.
    const LetterTile* cat = board->getTile(0, 3);
    EXPECT_EQ(cat->face()->anchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(cat->face()->position(), Vec2(75.0f, 0.0f));
    stage.harness.step(1.0f);
    EXPECT_EQ(cat->face()->position(), Vec2(75.0f, 0.0f));
}

TEST_F(StaticGridTest, ARestoredGameThatDoesNotFitReadsNothingOutsideTheBoard) {
    board->makeBoard(smallWords, smallPaths);
    tilecrest_test::LogCapture log;
    // More states than paths, a state shorter than its path, a path off the board, an empty state.
    const Paths strayPaths = {{{0, 2}, {1, 2}, {2, 2}}, {{7, 7}, {-1, 0}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}};
    // State by state: 22 is too short for three letters, so (0, 2) stays. 222 marks the second
    // path, where two points are off the board and are skipped while (2, 1) is disabled. The empty
    // state leaves (0, 0) alone, and the last two have no path and are logged as extra. Tile (0,
    // 1) is on none of these paths.
    board->loadSavedGame({"22", "222", "", "2222", "2"}, strayPaths, smallWords);
    EXPECT_FALSE(board->getTile(0, 2)->isDisabled());
    EXPECT_TRUE(board->getTile(2, 1)->isDisabled());
    EXPECT_FALSE(board->getTile(0, 1)->isDisabled());
    EXPECT_FALSE(board->getTile(0, 0)->isDisabled());
    EXPECT_TRUE(log.contains("extra ones are ignored"));
}

TEST_F(StaticGridTest, BoardsThatCannotBeLaidOutAreRefusedAndLeaveTheBoardEmpty) {
    struct Case {
        const char* what;
        Words words;
        Paths paths;
    };
    Words nine;
    Paths ninePaths;
    rowPuzzle(3, 3, nine, ninePaths);
    Paths offBoard = ninePaths;
    offBoard[1][2] = BoardCell(3, 1);
    Paths negative = ninePaths;
    negative[0][0] = BoardCell(0, -1);
    Paths twice = ninePaths;
    twice[2][0] = BoardCell(0, 1);
    Paths shortPath = ninePaths;
    shortPath[0].pop_back();
    shortPath[1].emplace_back(0, 0);
    Words longWord = nine;
    longWord[0] += "X";
    const Case cases[] = {
        {"a point off the board", nine, offBoard},
        {"a negative coordinate", nine, negative},
        {"a tile used twice", nine, twice},
        {"a path shorter than its word", nine, shortPath},
        {"a word longer than its path", longWord, ninePaths},
        {"17 letters", {"AAA", "BBB", "CCC", "D"}, {ninePaths[0], ninePaths[1], ninePaths[2], {{0, 0}}}},
        {"more words than paths", {"AAA", "BBB", "CCC", "DDD"}, ninePaths},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->makeBoard(smallWords, smallPaths);
        tilecrest_test::LogCapture log;
        board->remakeBoard(c.words, c.paths);
        EXPECT_TRUE(log.contains("Board refused"));
        EXPECT_EQ(board->getBoardLayer(), nullptr);
        EXPECT_EQ(board->getTile(0, 0), nullptr);
        EXPECT_EQ(board->getRows(), 0);
        EXPECT_FALSE(board->checkTouchBegan(touch({200, 400}, {200, 400})));
        board->checkTouchMove(touch({200, 400}, {200, 400}));
        EXPECT_TRUE(board->tracedCells().empty());
        board->loadSavedGame({"222", "222", "222"}, ninePaths, nine);
        board->showArrowHint(ninePaths[0]);
        board->releaseSelectedLetters();
        board->disableSelectedLetters();
    }
}

TEST_F(StaticGridTest, WithoutTheTileArtTheBoardStaysEmpty) {
    // With no sprite frames to draw from, making a tile fails. The board then gives up the whole
    // layout instead of keeping part of it, so it ends with no children.
    engine::SpriteFrameCache::instance().clear();
    tilecrest_test::LogCapture log;
    board->makeBoard(smallWords, smallPaths);
    EXPECT_TRUE(log.contains("a letter tile could not be made"));
    EXPECT_EQ(board->getBoardLayer(), nullptr);
    EXPECT_EQ(board->getTile(0, 0), nullptr);
    EXPECT_TRUE(board->children().empty());
}

TEST_F(StaticGridTest, TheDirectionHintGlidesAlongThePathItIsGiven) {
    deal(smallWords, smallPaths);
    trace(smallPaths[0]);
    board->disableSelectedLetters();
    stage.harness.step(1.0f);

    board->showArrowHint(smallPaths[1]);
    engine::Sprite* hand = board->getHandIcon();
    EXPECT_EQ(hand->anchorPoint(), Vec2(0.4f, 1.0f));
    stage.harness.director().runFrame(0.001f);
    // The hand starts on ACT's A... then glides to C and T, 0.5 s each.
    EXPECT_TRUE(hand->isVisible());
    const Vec2 boardOrigin = board->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR((hand->position() + boardOrigin).x, centreOf(0, 1).x, 1.0f);
    EXPECT_EQ((hand->position() + boardOrigin).y, centreOf(0, 1).y);
    stage.harness.step(0.5f);
    EXPECT_NEAR((hand->position() + boardOrigin).x, centreOf(1, 1).x, 8.0f);
    stage.harness.step(0.5f);
    EXPECT_NEAR((hand->position() + boardOrigin).x, centreOf(2, 1).x, 8.0f);
    stage.harness.step(0.1f);
    EXPECT_FALSE(hand->isVisible());
    // ... and starts over after a pause.
    stage.harness.step(0.5f);
    EXPECT_TRUE(hand->isVisible());
    // Its tiles are marked as hinted while it plays, and only they.
    for (int x = 0; x < 3; ++x) {
        EXPECT_TRUE(board->getTile(x, 1)->isHinted()) << x;
        EXPECT_FALSE(board->getTile(x, 2)->isHinted()) << x;
    }

    // A new trace stops it.
    ASSERT_TRUE(beginOn(0, 0));
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
    EXPECT_FALSE(board->getTile(0, 1)->isHinted());
}

TEST_F(StaticGridTest, NoDirectionHintAlongAFoundWord) {
    deal(smallWords, smallPaths);
    board->loadSavedGame({"222", "222", "222"}, smallPaths, smallWords);
    board->showArrowHint(smallPaths[0]);
    stage.harness.step(0.2f);
    EXPECT_FALSE(board->getHandIcon()->isVisible());
    EXPECT_EQ(board->getHandIcon()->numberOfRunningActions(), 0);
}

TEST_F(StaticGridTest, RemakingReplacesEverything) {
    deal(smallWords, smallPaths);
    trace(smallPaths[0]);
    board->showArrowHint(smallPaths[0]);
    board->remakeBoard(wideWords, widePaths);
    EXPECT_EQ(board->getColumns(), 4);
    EXPECT_TRUE(board->getSelection().empty());
    EXPECT_EQ(board->getCurrentWord(), "");
    EXPECT_FALSE(board->getHandIcon()->isVisible());
    EXPECT_EQ(board->getBoardLayer()->children().size(), 16u);
    // Board layer, trace and hand: nothing of the old puzzle is left.
    EXPECT_EQ(board->children().size(), 3u);
    EXPECT_EQ(board->getTile(3, 3)->getLetter(), "D");
}

} // namespace
