/*
 * Checks that Puzzle builds a lettered board from words and their paths, or explains why it
 * cannot. The reason comes back through the constructor's last argument, which ends up empty when
 * the puzzle can be laid out. The remaining tests look up letters and search the board for all
 * placements of a word.
 */
#include "rules/Puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::vector<BoardCell>>;

// Rows from the bottom:   E Y E
//                         C A T
//                         A C T
const std::vector<std::string> words = {"EYE", "CAT", "ACT"};
// Runs parallel to the words above: the path at an index belongs to the word at the same index.
const Paths paths = {{{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}};

TEST(PuzzleTest, ALayablePuzzleKnowsItsBoardLetterByLetter) {
    // Starts with text in it to show that a successful construction clears it.
    std::string problem = "not cleared";
    const Puzzle puzzle(words, paths, problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(puzzle.isLayable());
    // The size is worked out from the letter count: 9 letters give 3 by 3.
    EXPECT_EQ(puzzle.size(), (BoardSize{3, 3}));
    EXPECT_EQ(puzzle.letterAt({1, 2}), 'Y');
    EXPECT_EQ(puzzle.letterAt({2, 0}), 'T');
    // x runs from 0 to 2, so this tile is off the board and gives the null character.
    EXPECT_EQ(puzzle.letterAt({3, 0}), '\0');
    // Letters are read in the order of the tiles, whether or not they make a word.
    EXPECT_EQ(puzzle.spell({{2, 1}, {1, 1}, {0, 0}}), "TAA");
}

TEST(PuzzleTest, AnUnlayablePuzzleHasNoBoardAndSaysWhy) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        Paths paths;
        std::string problem;
    };
    // The cases fail one check each where possible. EYES, CA and ACT still add up to 9 letters, so
    // the length of a single word is at fault. The first case would also have too few letters, but
    // the missing path is reported first.
    const Case cases[] = {
        {"a path short", {"EYE", "CAT"}, {paths[0]}, "2 words but 1 paths"},
        {"letters fill no board", {"EYE", "CAT"}, {paths[0], paths[1]}, "6 letters fit no board"},
        {"a word longer than its path",
         {"EYES", "CA", "ACT"},
         paths,
         "word 0 has 4 letters but its path 3 tiles"},
        {"a tile off the board",
         words,
         {paths[0], paths[1], {{0, 0}, {1, 0}, {3, 0}}},
         "tile (3, 0) of word 2 is off the board"},
        {"a tile used twice",
         words,
         {paths[0], paths[1], {{0, 0}, {1, 0}, {1, 1}}},
         "tile (1, 1) is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const Puzzle puzzle(c.words, c.paths, problem);
        EXPECT_EQ(problem, c.problem);
        EXPECT_FALSE(puzzle.isLayable());
        // The words are kept although there is no board for them.
        EXPECT_EQ(puzzle.words(), c.words);
        EXPECT_EQ(puzzle.letterAt({0, 0}), '\0');
        // The static check gives the same text without building a puzzle.
        EXPECT_EQ(Puzzle::problemWith(c.words, c.paths), c.problem);
    }
}

TEST(PuzzleTest, EveryPlacementOfAWordIsFoundTheHiddenOneAmongThem) {
    std::string problem;
    const Puzzle puzzle(words, paths, problem);
    // C A T: from either C, through the middle A, to either T; the A in the corner leads to no T.
    const Paths cat = puzzle.placementsOf("CAT");
    // Two Cs, (0, 1) and (1, 0), times two Ts, (2, 1) and (2, 0), all through the A at (1, 1).
    EXPECT_EQ(cat.size(), 4u);
    EXPECT_NE(std::find(cat.begin(), cat.end(), paths[1]), cat.end());
    for (const std::vector<BoardCell>& placement : cat)
        EXPECT_EQ(puzzle.spell(placement), "CAT");
    // A palindrome lies on its tiles both ways; a tile is never used twice.
    EXPECT_EQ(puzzle.placementsOf("EYE").size(), 2u);
    // The board has a single Y, so a second one would need the same tile again.
    EXPECT_TRUE(puzzle.placementsOf("EYEY").empty());
    EXPECT_TRUE(puzzle.placementsOf("").empty());
}

} // namespace
