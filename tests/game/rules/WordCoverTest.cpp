#include "rules/WordCover.h"

#include "content/LevelJSON.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TileSet = WordCover::TileSet;

// A board drawn as it looks: the first text is the top row.
WordCover board(const std::vector<std::string>& rowsFromTop) {
    std::string letters;
    for (auto row = rowsFromTop.rbegin(); row != rowsFromTop.rend(); ++row)
        letters += *row;
    const int rows = static_cast<int>(rowsFromTop.size());
    return WordCover(rows == 0 ? 0 : static_cast<int>(rowsFromTop.front().size()), rows, letters);
}

TileSet tiles(const WordCover& cover, const std::vector<std::pair<int, int>>& points) {
    TileSet set = 0;
    for (const auto& [x, y] : points)
        set |= WordCover::tile(cover.tileAt(x, y));
    return set;
}

TEST(WordCoverTest, PlacementsFollowEightNeighbourStepsOverFreeTilesOnly) {
    // C A T
    // X A X
    // T X C
    const WordCover cover = board({"CAT", "XAX", "TXC"});
    const struct {
        const char* word;
        TileSet taken;
        std::size_t expected;
    } cases[] = {
        {"CAT", 0, 5},                      // from each C through either A
        {"CAT", tiles(cover, {{1, 1}}), 1}, // the middle A taken: the top row alone
        {"TAC", 0, 5},                      // a reversed word holds the same tile sets
        {"CC", 0, 0},                       // the two Cs are not neighbours
        {"XC", 0, 3},                       // (2, 1) and (0, 2) follow each other in tile order only
        {"", 0, 0},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(cover.placements(test.word, cover.allTiles() & ~test.taken).size(), test.expected)
            << test.word;
    }
    EXPECT_TRUE(board({"AB"}).placements("ABA", ~TileSet{0}).empty()) << "no tile twice";
}

TEST(WordCoverTest, CountsExactCoversOfTheFreeTiles) {
    const struct {
        const char* name;
        std::vector<std::string> rowsFromTop;
        std::vector<std::string> words;
        std::vector<std::pair<int, int>> taken;
        int expected;
    } cases[] = {
        // The third level: its words fit the board one way.
        {"level 3", {"PAH", "AET", "CIT"}, {"CAP", "HAT", "TIE"}, {}, 1},
        // TIE traced through the middle T leaves H, A and the lower T apart: HAT no longer fits.
        {"level 3 after TIE on the middle T",
         {"PAH", "AET", "CIT"},
         {"CAP", "HAT"},
         {{2, 1}, {1, 0}, {1, 1}},
         0},
        // ... and on its own path it leaves CAP and HAT their tiles.
        {"level 3 after TIE on its path", {"PAH", "AET", "CIT"}, {"CAP", "HAT"}, {{2, 0}, {1, 0}, {1, 1}}, 1},
        // Two equal words swapping their tiles are one cover, not two.
        {"equal words", {"BA", "AB"}, {"AB", "AB"}, {}, 2},
        // JAM and EAR along the rows, or swapping their As across them.
        {"two covers", {"JAM", "EAR"}, {"JAM", "EAR"}, {}, 2},
        {"letters do not add up", {"JAM", "EAR"}, {"JAM"}, {}, 0},
        {"a tile nobody can take", {"JAM", "EAX"}, {"JAM", "EAR"}, {}, 0},
        {"nothing left", {"AB"}, {}, {{0, 0}, {1, 0}}, 1},
    };
    for (const auto& test : cases) {
        const WordCover cover = board(test.rowsFromTop);
        EXPECT_EQ(cover.countCovers(test.words, cover.allTiles() & ~tiles(cover, test.taken), 5),
                  test.expected)
            << test.name;
    }
    const WordCover twoWays = board({"JAM", "EAR"});
    EXPECT_EQ(twoWays.countCovers({"JAM", "EAR"}, twoWays.allTiles(), 1), 1) << "stops at the limit";
    EXPECT_TRUE(twoWays.canCover({"EAR", "JAM"}, twoWays.allTiles()));
}

// A cover found gives each word, in the order asked, tiles of its own that spell it, and all of them
// together are the free tiles.
TEST(WordCoverTest, FindCoverGivesEachWordAPlacementOfItsOwn) {
    const struct {
        std::vector<std::string> rowsFromTop;
        std::vector<std::string> words;
    } cases[] = {
        {{"JAM", "EAR"}, {"EAR", "JAM"}},
        {{"BA", "AB"}, {"AB", "AB"}},
        {{"PAH", "AET", "CIT"}, {"TIE", "CAP", "HAT"}},
    };
    for (const auto& test : cases) {
        const WordCover cover = board(test.rowsFromTop);
        const auto found = cover.findCover(test.words, cover.allTiles());
        ASSERT_TRUE(found.has_value()) << test.words[0];
        ASSERT_EQ(found->size(), test.words.size());
        TileSet all = 0;
        for (std::size_t i = 0; i < test.words.size(); ++i) {
            const std::vector<TileSet> options = cover.placements(test.words[i], cover.allTiles());
            EXPECT_NE(std::find(options.begin(), options.end(), (*found)[i]), options.end()) << test.words[i];
            EXPECT_EQ(all & (*found)[i], 0u) << "shared tiles";
            all |= (*found)[i];
        }
        EXPECT_EQ(all, cover.allTiles());
    }
    const WordCover twoWays = board({"JAM", "EAR"});
    EXPECT_FALSE(twoWays.findCover({"JAM", "EAX"}, twoWays.allTiles()).has_value());
}

TEST(WordCoverTest, ABoardOfMoreThanSixtyFourTilesOrTheWrongLetterCountHasNoTiles) {
    EXPECT_EQ(WordCover(8, 9, std::string(72, 'A')).tileCount(), 0);
    EXPECT_EQ(WordCover(3, 3, "ABCD").tileCount(), 0);
    const WordCover full(8, 8, std::string(64, 'A'));
    EXPECT_EQ(full.tileCount(), 64);
    EXPECT_EQ(full.allTiles(), ~TileSet{0});
}

// Every shipped level can be covered by its words in exactly one way, as the content tools made it,
// and along the level file's paths.
TEST(WordCoverTest, EveryShippedLevelHasOneCoverAlongItsPaths) {
    tilecrest_test::TestEnvironment environment;
    LevelJSON catalogue;
    ASSERT_TRUE(catalogue.init(0)) << catalogue.error();
    for (int level = 0; level < catalogue.levelCount(); ++level) {
        const std::vector<std::string> words = catalogue.getBoard(level);
        const auto paths = catalogue.getCoord(level);
        std::size_t letterCount = 0;
        for (const std::string& word : words)
            letterCount += word.size();
        const int columns = letterCount == 40   ? 5
                            : letterCount == 36 ? 6
                            : letterCount == 25 ? 5
                            : letterCount == 16 ? 4
                                                : 3;
        const int rows = static_cast<int>(letterCount) / columns;
        std::string letters(letterCount, '?');
        for (std::size_t w = 0; w < words.size(); ++w)
            for (std::size_t i = 0; i < words[w].size(); ++i)
                letters[static_cast<std::size_t>(paths[w][i].y * columns + paths[w][i].x)] = words[w][i];
        const WordCover cover(columns, rows, letters);
        ASSERT_EQ(cover.countCovers(words, cover.allTiles(), 2), 1) << "level " << level + 1;
    }
}

} // namespace
