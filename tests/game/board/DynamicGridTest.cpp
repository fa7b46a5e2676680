/*
 * Generates boards from seeded random numbers and checks them against rules worked out again here,
 * without asking the generator. A board is a list of words and a list of paths, where path i holds
 * the tiles of word i and the paths joined in order form one walk over the board. Tests seed
 * engine::Random, call createNewGrid() and hand the result to expectValidBoard(). The packaged
 * word lists are loaded once and shared, while the grid is made anew for each test; tests that
 * need other words build a SmallDictionary and point their own grid at it.
 */
#include "board/DynamicGrid.h"

#include "content/WordLists.h"
#include "game/BoardStage.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::vector<BoardCell>>;
using Words = std::vector<std::string>;
using WordSet = std::set<std::string>;

// True for the eight moves of a chess king. From (2, 2) to (3, 1) both differences are 1, which is
// a step; to (4, 2) dx is 2, which is not. The sum has to be above zero so that staying on the
// same tile does not count.
bool isStep(BoardCell from, BoardCell to) {
    const int dx = std::abs(from.x - to.x);
    const int dy = std::abs(from.y - to.y);
    return dx <= 1 && dy <= 1 && (dx + dy) > 0;
}

// Checks everything a generated board promises; `allowed` holds the upper-case words it may use.
void expectValidBoard(const CustomGameVariable& options, const Words& words, const Paths& paths,
                      const WordSet& allowed) {
    // The ASSERT checks below leave only this helper, not the test that called it. A caller that
    // wants to stop at a bad board has to look at failureCount() itself.
    const int columns = options.columns;
    const int rows = options.rows;
    ASSERT_FALSE(words.empty());
    ASSERT_EQ(words.size(), paths.size());

    std::vector<int> lengths;
    for (const std::vector<BoardCell>& path : paths)
        lengths.push_back(static_cast<int>(path.size()));
    // The vectors are compared element by element, so the order of the words counts: lengths 4, 5,
    // 4, 3 do not match a pattern listed as 5, 4, 4, 3.
    const auto& patterns = DynamicGrid::patternsFor(BoardSize{columns, rows});
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), lengths), patterns.end()) << "not a pattern";
    // A word placed twice could be traced on either copy, and progress marks words by their place.
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << "a word twice";

    // One walk over every tile once, each step to a neighbour; Warnsdorff's rule picks every step.
    std::vector<BoardCell> walk;
    // Joining the paths means that the step from the last tile of one word to the first tile of
    // the next is held to the same rules as a step inside a word.
    for (const std::vector<BoardCell>& path : paths)
        walk.insert(walk.end(), path.begin(), path.end());
    // With the right number of tiles, and each found free when the walk reaches it, no tile can be
    // left out. The full cover therefore needs no check of its own.
    ASSERT_EQ(static_cast<int>(walk.size()), columns * rows);
    std::vector<std::vector<bool>> taken(static_cast<std::size_t>(columns),
                                         std::vector<bool>(static_cast<std::size_t>(rows), false));
    // The range tests have to come before the lookup: callers pass neighbours of edge tiles, whose
    // coordinates may be -1 or one past the end.
    auto isFree = [&](BoardCell p) {
        return p.x >= 0 && p.x < columns && p.y >= 0 && p.y < rows &&
               !taken[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
    };
    // Counts the free tiles among the eight neighbours. The tile itself is skipped through dx ||
    // dy, because it may still be free when this is asked.
    auto freeAround = [&](BoardCell p) {
        int count = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                count += (dx || dy) && isFree(BoardCell(p.x + dx, p.y + dy)) ? 1 : 0;
        return count;
    };
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const BoardCell p = walk[k];
        ASSERT_TRUE(isFree(p)) << "tile (" << p.x << ", " << p.y << ") off the board or used twice";
        if (k > 0) {
            ASSERT_TRUE(isStep(walk[k - 1], p)) << "step " << k << " is no neighbour step";
            // Eight is the most neighbours a tile can have, so it is a safe start for the minimum.
            int fewest = 8;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const BoardCell n(walk[k - 1].x + dx, walk[k - 1].y + dy);
                    // The previous tile is already marked as taken and p is not yet, which is the
                    // state in which the generator had to choose. p is among these candidates, so
                    // it passes only if none has fewer free neighbours. With candidates of 2, 3
                    // and 5 only the first may be taken; on a tie either one will do.
                    if ((dx || dy) && isFree(n))
                        fewest = std::min(fewest, freeAround(n));
                }
            EXPECT_EQ(freeAround(p), fewest) << "step " << k << " breaks Warnsdorff's rule";
        }
        // Marked only after the checks above. Done earlier, isFree(p) would fail, and the
        // neighbour counts would be those after the step instead of before it.
        taken[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)] = true;
    }

    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].size(), paths[i].size());
        EXPECT_TRUE(allowed.count(words[i])) << words[i] << " is not in the chosen list";
    }
}

// Reads one word per line into a set, so a word listed twice is kept once. A file that cannot be
// opened gives an empty set, and expectValidBoard() would then reject the words of any board.
WordSet readUpperCaseWords(const std::filesystem::path& file) {
    std::ifstream in(file);
    WordSet words;
    std::string line;
    while (std::getline(in, line)) {
        // toupper() is defined only for unsigned char values and EOF, so a plain char that might
        // be negative is cast first.
        for (char& c : line)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        words.insert(line);
    }
    return words;
}

// Keeps the order of the words, so the result can be compared with a pattern as it is listed.
std::vector<int> lengthsOf(const Words& words) {
    std::vector<int> lengths;
    for (const std::string& word : words)
        lengths.push_back(static_cast<int>(word.size()));
    return lengths;
}

// gtest records a part for a failed check but none for an EXPECT or ASSERT that passes, so a rise
// between two calls means that something failed. Call it only while a test is running; outside
// one, current_test_info() is null.
int failureCount() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// The packaged word lists, loaded once for the whole suite.
class DynamicGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // This environment lasts only while the lists are loaded. Each test gets one of its own
        // through the member below.
        tilecrest_test::TestEnvironment environment;
        dictionary = new WordLists();
        dictionary->init(0);
        dictionary->initCommon();
        const auto dic = tilecrest_test::TestEnvironment::sourceAssets() / "dic";
        // Read straight from the files and not through WordLists, so the words on a board are
        // judged by a second, independent reading.
        fullWords = new WordSet(readUpperCaseWords(dic / "US.txt"));
        commonWords = new WordSet(readUpperCaseWords(dic / "Common.txt"));
    }
    static void TearDownTestSuite() {
        delete dictionary;
        delete fullWords;
        delete commonWords;
    }

    void SetUp() override {
        grid = DynamicGrid::create();
        ASSERT_NE(grid, nullptr);
        // Balanced by the release() in TearDown(), so the grid stays alive for the whole test.
        grid->retain();
        grid->setDictionary(dictionary);
    }
    void TearDown() override { grid->release(); }

    // Shared by all tests of the suite and freed after the last one, so a test must not change
    // them. A test that needs other words gives its own grid another dictionary.
    static WordLists* dictionary;
    static WordSet* fullWords;
    static WordSet* commonWords;
    tilecrest_test::TestEnvironment environment;
    DynamicGrid* grid = nullptr;
};

WordLists* DynamicGridTest::dictionary = nullptr;
WordSet* DynamicGridTest::fullWords = nullptr;
WordSet* DynamicGridTest::commonWords = nullptr;

TEST_F(DynamicGridTest, EveryBoardOfEverySizeKeepsItsPromises) {
    const int seeds = 2000;
    for (int side : {3, 4, 5, 6}) {
        for (bool easy : {true, false}) {
            const CustomGameVariable options(side, side, easy);
            SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(side) + (easy ? " easy" : " hard"));
            std::set<std::vector<int>> patternsSeen;
            for (int seed = 1; seed <= seeds; ++seed) {
                SCOPED_TRACE("seed " + std::to_string(seed));
                // Adding the side gives each board size its own random sequence for the same seed
                // number: seed 1 becomes 7922 for 3 x 3 and 7923 for 4 x 4.
                engine::Random::instance().seed(static_cast<std::uint64_t>(seed) * 7919u + side);
                // The output lists start out filled, to show that createNewGrid() replaces them
                // and does not append. Tile (9, 9) lies off all the boards tried here, so a
                // leftover could not pass unnoticed.
                Words words = {"LEFTOVER"};
                Paths paths = {{{9, 9}}};
                grid->createNewGrid(options, words, paths);
                // Taken just before the check, so the test ends at the first bad board and does
                // not repeat similar failures for thousands of seeds.
                const int failuresBefore = failureCount();
                expectValidBoard(options, words, paths, easy ? *commonWords : *fullWords);
                if (failureCount() != failuresBefore)
                    return;
                patternsSeen.insert(lengthsOf(words));
            }
            // Each pattern seen has already been found in the list by expectValidBoard(), so equal
            // counts are enough to show that each listed pattern turns up.
            EXPECT_EQ(patternsSeen.size(), DynamicGrid::patternsFor(BoardSize{side, side}).size());
        }
    }
}

TEST_F(DynamicGridTest, AWalkThatRunsIntoADeadEndIsMadeAgain) {
    // Dead ends are rare (about one 6 x 6 walk in a thousand): look for a seed that meets one.
    const CustomGameVariable options(6, 6, false);
    // At about one dead end in a thousand walks, 20000 seeds should meet some twenty. Each round
    // seeds again, so the seed that is found stays the same from run to run.
    for (int seed = 1; seed <= 20000; ++seed) {
        engine::Random::instance().seed(static_cast<std::uint64_t>(seed));
        Words words;
        Paths paths;
        grid->createNewGrid(options, words, paths);
        if (grid->getLastAttemptCount() > 1) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            expectValidBoard(options, words, paths, *fullWords);
            return;
        }
    }
    FAIL() << "no walk met a dead end";
}

TEST_F(DynamicGridTest, TheSameSeedGivesTheSameBoard) {
    Words first, second;
    Paths firstPaths, secondPaths;
    // The same grid object makes both boards, so the test also shows that nothing left from the
    // first one affects the second.
    engine::Random::instance().seed(42);
    grid->createNewGrid(CustomGameVariable(5, 5, false), first, firstPaths);
    engine::Random::instance().seed(42);
    grid->createNewGrid(CustomGameVariable(5, 5, false), second, secondPaths);
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstPaths, secondPaths);
}

TEST_F(DynamicGridTest, FindAdjacentBeforeAnyWalkFindsNothing) {
    // (-1, -1) stands for "no tile"; it can never be a place on a board.
    EXPECT_EQ(grid->findAdjacent(BoardCell(0, 0)), BoardCell(-1, -1));
}

TEST_F(DynamicGridTest, AGeneratedBoardLaysOut) {
    tilecrest_test::BoardStage stage;
    Words words;
    Paths paths;
    grid->createNewGrid(CustomGameVariable(6, 6, true), words, paths);
    grid->makeBoard(words, paths);
    EXPECT_EQ(grid->getColumns(), 6);
    // Letter j of word i has to stand on tile paths[i][j], which ties the order of a path to the
    // spelling of its word. getLetter() is compared with a string of one letter, hence substr().
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = 0; j < words[i].size(); ++j)
            EXPECT_EQ(grid->getTile(paths[i][j].x, paths[i][j].y)->getLetter(), words[i].substr(j, 1));
}

// Small word lists written for one test: `full` and `common` hold one line per word.
class SmallDictionary {
public:
    SmallDictionary(const std::string& full, const std::string& common) {
        std::filesystem::create_directories(folder.path() / "dic");
        // The stream is a temporary, so the file is written out and closed at the end of the
        // statement, before the lists are read below.
        std::ofstream(folder.path() / "dic" / "US.txt") << full;
        std::ofstream(folder.path() / "dic" / "Common.txt") << common;
        // The root has to point at this folder before init() and initCommon(). It belongs to the
        // shared AssetFiles instance, so it stays changed after this constructor.
        engine::AssetFiles::instance().setRoot(folder.path());
        dictionary.init(0);
        dictionary.initCommon();
    }

    // Declared before the dictionary, so the folder exists first and is removed last.
    tilecrest_test::TemporaryDirectory folder;
    WordLists dictionary;
};

TEST_F(DynamicGridTest, PatternsNeedingAMissingLengthAreNeverUsed) {
    // A board never holds a word twice, so a pattern needs as many different words of each length as
    // it has words of that length. Full list: two words each of lengths 3 to 7, so of the 5 x 5
    // patterns only 6, 6, 5, 4, 4 can be filled. Common list: two words each of lengths 3 to 5, so of
    // the 4 x 4 patterns only 5, 4, 4, 3.
    SmallDictionary small("cat\ndog\ntree\nmoon\nhello\nworld\nplanet\nrocket\nkitchen\nmorning\n",
                          "sun\ncup\nlamp\nbird\napple\nchair\n");
    grid->setDictionary(&small.dictionary);
    const WordSet full = {"CAT",   "DOG",    "TREE",   "MOON",    "HELLO",
                          "WORLD", "PLANET", "ROCKET", "KITCHEN", "MORNING"};
    const WordSet common = {"SUN", "CUP", "LAMP", "BIRD", "APPLE", "CHAIR"};

    struct Case {
        CustomGameVariable options;
        // A reference to one of the sets above, which have to outlive the cases.
        const WordSet& allowed;
        std::set<std::vector<int>> expected;
    };
    // Hard boards draw on the full list and easy ones on the common list. The lengths add up to
    // the tiles of the board: 6 + 6 + 5 + 4 + 4 = 25 and 5 + 4 + 4 + 3 = 16.
    const Case cases[] = {
        {CustomGameVariable(5, 5, false), full, {{6, 6, 5, 4, 4}}},
        {CustomGameVariable(4, 4, true), common, {{5, 4, 4, 3}}},
    };
    for (const Case& c : cases) {
        std::set<std::vector<int>> seen;
        for (int seed = 1; seed <= 500; ++seed) {
            engine::Random::instance().seed(static_cast<std::uint64_t>(seed));
            Words words;
            Paths paths;
            grid->createNewGrid(c.options, words, paths);
            expectValidBoard(c.options, words, paths, c.allowed);
            seen.insert(lengthsOf(words));
        }
        // Comparing whole sets checks both sides at once: no other pattern was used, and the one
        // that can be filled did come up.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(DynamicGridTest, NoBoardWhenNothingCanBeFilledAndTheReasonIsLogged) {
    SmallDictionary small("cat\ndog\nowl\n", "sun\n");
    grid->setDictionary(&small.dictionary);
    struct Case {
        const char* what;
        CustomGameVariable options;
        const char* logged;
    };
    // The 3 x 3 case needs three different words but is easy, so it finds only "sun" in the common
    // list. The 2 x 8 board has 16 tiles just like 4 x 4, which shows that patterns go by the
    // shape of the board and not by its number of tiles.
    const Case cases[] = {
        {"only three-letter words", CustomGameVariable(4, 4, false), "cannot fill any pattern"},
        {"one three-letter word for three", CustomGameVariable(3, 3, true), "cannot fill any pattern"},
        {"a 7 x 7 board", CustomGameVariable(7, 7, true), "no word patterns"},
        {"a board that is not square", CustomGameVariable(2, 8, true), "no word patterns"},
        {"an empty board", CustomGameVariable(0, 0, true), "no word patterns"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy this
        // check.
        tilecrest_test::LogCapture log;
        // Old content is put in so that a failed call has to empty both lists, not merely leave
        // them alone.
        Words words = {"OLD"};
        Paths paths = {{{0, 0}, {0, 1}, {0, 2}}};
        grid->createNewGrid(c.options, words, paths);
        EXPECT_TRUE(words.empty()) << c.what;
        EXPECT_TRUE(paths.empty()) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    // The one 3 x 3 pattern of three-letter words still works.
    Words words;
    Paths paths;
    // The same grid has just failed five times and must still work. Nine tiles take three words of
    // three letters, and since no word may repeat, all three words of the list are needed.
    grid->createNewGrid(CustomGameVariable(3, 3, false), words, paths);
    expectValidBoard(CustomGameVariable(3, 3, false), words, paths, {"CAT", "DOG", "OWL"});
}

} // namespace
