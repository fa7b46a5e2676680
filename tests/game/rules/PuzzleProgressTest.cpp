#include "rules/PuzzleProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<BoardCell>;

// Rows from the bottom:   E Y E
//                         C A T
//                         A C T
Puzzle smallPuzzle() {
    std::string problem;
    return Puzzle({"EYE", "CAT", "ACT"},
                  {{{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}}, problem);
}

TEST(PuzzleProgressTest, AFinishedTraceIsFoundOnlyOnTheHiddenTilesOfAWordNotYetFound) {
    struct Case {
        const char* name;
        Cells trace;
        JudgedTrace judged;
    };
    const JudgedTrace wrong{TraceVerdict::Wrong, std::nullopt};
    const Case cases[] = {
        {"the word along its path", {{0, 1}, {1, 1}, {2, 1}}, {TraceVerdict::Found, 1}},
        {"a palindrome from its other end", {{2, 2}, {1, 2}, {0, 2}}, {TraceVerdict::Found, 0}},
        {"a word backwards", {{2, 1}, {1, 1}, {0, 1}}, wrong},
        {"the right letters on other tiles", {{1, 0}, {1, 1}, {2, 0}}, wrong},
        {"part of a word", {{0, 0}, {1, 0}}, wrong},
        {"a word and one tile more", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, wrong},
        {"nothing", {}, wrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleProgress progress(smallPuzzle());
        EXPECT_EQ(progress.judgeTrace(c.trace), c.judged);
        const bool found = c.judged.verdict == TraceVerdict::Found;
        EXPECT_EQ(progress.found().size(), found ? 1u : 0u);
        if (found) {
            EXPECT_EQ(progress.found()[0].word, *c.judged.word);
            EXPECT_EQ(progress.found()[0].placement, c.trace);
        }
    }
}

TEST(PuzzleProgressTest, WordsAreFoundInAnyOrderUntilThePuzzleIsSolved) {
    PuzzleProgress progress(smallPuzzle());
    EXPECT_EQ(progress.firstWordNotFound(), 0u);
    EXPECT_EQ(progress.judgeTrace({{0, 0}, {1, 0}, {2, 0}}).verdict, TraceVerdict::Found);
    EXPECT_EQ(progress.judgeTrace({{0, 2}, {1, 2}, {2, 2}}).verdict, TraceVerdict::Found);
    // A found word's tiles are gone: tracing them again finds nothing.
    EXPECT_EQ(progress.judgeTrace({{0, 2}, {1, 2}, {2, 2}}).verdict, TraceVerdict::Wrong);
    EXPECT_EQ(progress.firstWordNotFound(), 1u);
    EXPECT_FALSE(progress.isSolved());
    EXPECT_EQ(progress.encode(), "222,000,222");
    EXPECT_EQ(progress.judgeTrace({{0, 1}, {1, 1}, {2, 1}}).verdict, TraceVerdict::Found);
    EXPECT_TRUE(progress.isSolved());
    EXPECT_EQ(progress.firstWordNotFound(), std::nullopt);
    EXPECT_FALSE(PuzzleProgress().isSolved());
}

TEST(PuzzleProgressTest, TheProgressStringRoundTripsAndAMisfitIsRefused) {
    PuzzleProgress progress(smallPuzzle());
    EXPECT_EQ(progress.encode(), "000,000,000");
    EXPECT_TRUE(progress.revealLetter(1, 2));
    EXPECT_FALSE(progress.revealLetter(3, 0));
    EXPECT_FALSE(progress.revealLetter(0, 3));
    EXPECT_EQ(progress.encode(), "000,001,000");

    PuzzleProgress restored(smallPuzzle());
    ASSERT_TRUE(restored.restore("102,222,110"));
    EXPECT_EQ(restored.encode(), "102,222,110");
    ASSERT_EQ(restored.found().size(), 1u);
    EXPECT_EQ(restored.found()[0].word, 1u);
    EXPECT_FALSE(restored.revealLetter(1, 0));
    // Found in the save: its tiles are taken, so tracing them finds nothing.
    EXPECT_EQ(restored.judgeTrace({{0, 1}, {1, 1}, {2, 1}}).verdict, TraceVerdict::Wrong);

    // "222,222,222" fits, but a solved puzzle keeps no progress.
    for (const char* misfit : {"000,000", "000,000,0000", "000,000,00x", "000,000,000,", "", "222,222,222"}) {
        SCOPED_TRACE(misfit);
        EXPECT_FALSE(restored.restore(misfit));
        EXPECT_EQ(restored.encode(), "102,222,110");
    }
}

TEST(PuzzleProgressTest, TheExampleGameIsSavedByteForByte) {
    // 4 x 4, rows from the bottom:  C A T D
    //                               F S G O
    //                               I B I R
    //                               S H S D
    std::string problem;
    PuzzleProgress progress(Puzzle({"CAT", "DOGS", "FISH", "BIRDS"},
                                   {{{0, 3}, {1, 3}, {2, 3}},
                                    {{3, 3}, {3, 2}, {2, 2}, {1, 2}},
                                    {{0, 2}, {0, 1}, {0, 0}, {1, 0}},
                                    {{1, 1}, {2, 1}, {3, 1}, {3, 0}, {2, 0}}},
                                   problem));
    EXPECT_EQ(progress.encode(), "000,0000,0000,00000");
    progress.revealLetter(3, 2);
    EXPECT_EQ(progress.encode(), "000,0000,0000,00100");
    EXPECT_EQ(progress.judgeTrace({{3, 3}, {3, 2}, {2, 2}, {1, 2}}).verdict, TraceVerdict::Found);
    EXPECT_EQ(progress.encode(), "000,2222,0000,00100");
}

TEST(PuzzleProgressTest, ASavedGameGoesOnWhereItStoppedChangingOnlyWhatThePlayerDid) {
    struct Case {
        const char* name;
        std::string saved;
        // The word traced along its path, or the letter revealed (word, letter).
        std::optional<std::size_t> found;
        std::pair<std::size_t, std::size_t> revealed;
        std::string after;
    };
    const Case cases[] = {
        {"a letter of a fresh game", "000,000,000", std::nullopt, {1, 0}, "000,100,000"},
        {"a letter beside others", "012,000,100", std::nullopt, {2, 2}, "012,000,101"},
        {"a found word overwrites its hints and keeps the others'", "010,100,000", 1, {}, "010,222,000"},
        {"the last word", "222,000,222", 1, {}, "222,222,222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleProgress progress(smallPuzzle());
        ASSERT_TRUE(progress.restore(c.saved));
        if (c.found)
            progress.judgeTrace(progress.puzzle().paths()[*c.found]);
        else
            progress.revealLetter(c.revealed.first, c.revealed.second);
        EXPECT_EQ(progress.encode(), c.after);
    }
}

TEST(PuzzleProgressTest, APuzzleThatCannotBeLaidOutFindsNothingAndIsNeverSolved) {
    std::string problem;
    PuzzleProgress progress(
        Puzzle({"CAT", "DOG"}, {{{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}}, problem));
    EXPECT_EQ(problem, "6 letters fit no board");
    EXPECT_EQ(progress.encode(), "000,000");
    EXPECT_EQ(progress.judgeTrace({{0, 0}, {1, 0}, {2, 0}}).verdict, TraceVerdict::Wrong);
    EXPECT_FALSE(progress.isSolved());
}

} // namespace
