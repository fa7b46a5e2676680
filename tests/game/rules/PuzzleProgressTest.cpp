/*
 * Checks how PuzzleProgress judges traces on small boards, keeps track of the words found and
 * turns its state into text and back. A trace goes into judgeTrace, which answers with a verdict
 * and, where one applies, a word index; a Found verdict also changes the object, so the order of
 * calls within a test matters. The encoded text has one group of digits per word and one digit per
 * letter: 0 for hidden, 1 for revealed by a hint, 2 for found. Later tests cover boards with more
 * than one solution, bonus words, saved games and the shipped levels.
 */
#include "rules/PuzzleProgress.h"

#include "content/LevelJSON.h"

#include "support/TestEnvironment.h"

#include "EyeCatActPuzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<BoardCell>;

// Covers the verdicts a single trace can get on an untouched board. The expected word index
// follows the order of the puzzle's words: 0 is EYE, 1 is CAT, 2 is ACT.
TEST(PuzzleProgressTest, AFinishedTraceIsFoundOnlyOnTheHiddenTilesOfAWordNotYetFound) {
    struct Case {
        const char* name;
        Cells trace;
        JudgedTrace judged;
    };
    // A wrong trace names no word, even when its letters spell one backwards.
    const JudgedTrace wrong{TraceVerdict::Wrong, std::nullopt};
    const Case cases[] = {
        {"the word along its path", {{0, 1}, {1, 1}, {2, 1}}, {TraceVerdict::Found, 1}},
        {"a palindrome from its other end", {{2, 2}, {1, 2}, {0, 2}}, {TraceVerdict::Found, 0}},
        {"a word backwards", {{2, 1}, {1, 1}, {0, 1}}, wrong},
        // CAT there would leave ACT no room: A, C and T are no longer neighbours.
        {"the right letters on tiles that leave the rest no room",
         {{1, 0}, {1, 1}, {2, 0}},
         {TraceVerdict::OtherSpot, 1}},
        {"part of a word", {{0, 0}, {1, 0}}, wrong},
        {"a word and one tile more", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, wrong},
        {"one tile", {{0, 0}}, {TraceVerdict::TooShort, std::nullopt}},
        {"nothing", {}, {TraceVerdict::TooShort, std::nullopt}},
        {"tiles that are no path", {{0, 0}, {2, 0}, {2, 1}}, wrong},
        {"a tile twice", {{0, 0}, {1, 0}, {0, 0}}, wrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh progress for each case, because a Found verdict marks the word and would change
        // how the next trace is judged.
        PuzzleProgress progress(eyeCatActPuzzle());
        EXPECT_EQ(progress.judgeTrace(c.trace), c.judged);
        // The expected verdict decides what must be recorded: one entry for Found, none for the
        // others, OtherSpot included.
        const bool found = c.judged.verdict == TraceVerdict::Found;
        EXPECT_EQ(progress.found().size(), found ? 1u : 0u);
        if (found) {
            // The cases that expect Found give a word index, so the optional holds a value here.
            EXPECT_EQ(progress.found()[0].word, *c.judged.word);
            // The placement is kept in the order it was traced. EYE traced from the right is
            // stored as (2, 2), (1, 2), (0, 2), not as the puzzle's own path.
            EXPECT_EQ(progress.found()[0].placement, c.trace);
        }
    }
}

// Finds ACT, then EYE, then CAT on one progress object, so each expectation depends on the traces
// before it.
TEST(PuzzleProgressTest, WordsAreFoundInAnyOrderUntilThePuzzleIsSolved) {
    PuzzleProgress progress(eyeCatActPuzzle());
    // Nothing is found yet, so the lowest index, EYE at 0, comes back.
    EXPECT_EQ(progress.firstWordNotFound(), 0u);
    EXPECT_EQ(progress.judgeTrace({{0, 0}, {1, 0}, {2, 0}}).verdict, TraceVerdict::Found);
    EXPECT_EQ(progress.judgeTrace({{0, 2}, {1, 2}, {2, 2}}).verdict, TraceVerdict::Found);
    // A found word's tiles are gone: tracing them again finds it found already.
    EXPECT_EQ(progress.judgeTrace({{0, 2}, {1, 2}, {2, 2}}), (JudgedTrace{TraceVerdict::FoundAlready, 0}));
    // EYE (0) and ACT (2) are found, which leaves CAT at index 1 as the first one open.
    EXPECT_EQ(progress.firstWordNotFound(), 1u);
    EXPECT_FALSE(progress.isSolved());
    // The groups stand in the order of the puzzle's words, not in the order of finding: EYE and
    // ACT show 2s and CAT between them is still hidden.
    EXPECT_EQ(progress.encode(), "222,000,222");
    EXPECT_EQ(progress.judgeTrace({{0, 1}, {1, 1}, {2, 1}}).verdict, TraceVerdict::Found);
    EXPECT_TRUE(progress.isSolved());
    // With no word left there is no index to give, so the result is empty rather than one past the
    // end.
    EXPECT_EQ(progress.firstWordNotFound(), std::nullopt);
    // A default-made progress has no words left to find, yet it must not count as solved.
    EXPECT_FALSE(PuzzleProgress().isSolved());
}

// Takes the text form out, puts it into a second object and then feeds that object texts it must
// turn down.
TEST(PuzzleProgressTest, TheProgressStringRoundTripsAndAMisfitIsRefused) {
    PuzzleProgress progress(eyeCatActPuzzle());
    EXPECT_EQ(progress.encode(), "000,000,000");
    // Word 1, letter 2 is the T of CAT, so the third digit of the second group becomes 1.
    EXPECT_TRUE(progress.revealLetter(1, 2));
    // Both indices count from 0: there is no word 3 among three words, and no letter 3 in EYE. The
    // calls report false, and the encoding below shows they changed nothing.
    EXPECT_FALSE(progress.revealLetter(3, 0));
    EXPECT_FALSE(progress.revealLetter(0, 3));
    EXPECT_EQ(progress.encode(), "000,001,000");

    PuzzleProgress restored(eyeCatActPuzzle());
    // The first group mixes 1, 0 and 2. A word counts as found when all its digits are 2, so the
    // single 2 in "102" does not make EYE found, but it is kept and comes back in encode.
    ASSERT_TRUE(restored.restore("102,222,110"));
    EXPECT_EQ(restored.encode(), "102,222,110");
    ASSERT_EQ(restored.found().size(), 1u);
    EXPECT_EQ(restored.found()[0].word, 1u);
    // CAT is found already, so there is no hidden letter left in it to reveal.
    EXPECT_FALSE(restored.revealLetter(1, 0));
    // Found in the save: its tiles are taken, so tracing them finds it found already.
    EXPECT_EQ(restored.judgeTrace({{0, 1}, {1, 1}, {2, 1}}).verdict, TraceVerdict::FoundAlready);

    // "222,222,222" fits, but a solved puzzle keeps no progress.
    for (const char* misfit : {"000,000", "000,000,0000", "000,000,00x", "000,000,000,", "", "222,222,222"}) {
        SCOPED_TRACE(misfit);
        // The texts include one with too few groups, one with a group too long, one with a foreign
        // mark and one with a trailing comma.
        EXPECT_FALSE(restored.restore(misfit));
        // A refused text must leave the earlier state whole. Since the same object is used for all
        // the misfits, a partly applied one would show here.
        EXPECT_EQ(restored.encode(), "102,222,110");
    }
}

// Rows from the bottom:   F A N
//                         P I E
//                         B I T
// BIT, PIE and FAN along the rows, or BIT and PIE crossing through each other's I.
Puzzle twoCoverPuzzle() {
    // The constructor wants a place to write why a puzzle cannot be laid out. By coordinates, BIT
    // lies at y 2, PIE at y 1 and FAN at y 0.
    std::string problem;
    return Puzzle({"BIT", "PIE", "FAN"},
                  {{{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}}, problem);
}

// Level 3: CAP up the left column, HAT and TIE bent round the right.
Puzzle levelThree() {
    std::string problem;
    return Puzzle({"CAP", "HAT", "TIE"},
                  {{{0, 0}, {0, 1}, {0, 2}}, {{2, 2}, {1, 2}, {2, 1}}, {{2, 0}, {1, 0}, {1, 1}}}, problem);
}

// A word is accepted away from its own path as long as the words still open can cover the
// remaining tiles. With TIE on the T at (2, 1), HAT would be left with H (2, 2), A (1, 2) and T
// (2, 0), and that T is no neighbour of the A.
TEST(PuzzleProgressTest, ARightWordCountsOnAnyTilesThatLeaveTheRestACover) {
    struct Step {
        Cells trace;
        JudgedTrace judged;
    };
    const struct {
        const char* name;
        // A function instead of a ready puzzle, so the board is built when its case runs.
        Puzzle (*puzzle)();
        std::vector<Step> steps;
        bool solved;
    } cases[] = {
        {"TIE through the middle T of level 3 is right, in the other spot",
         levelThree,
         {{{{2, 1}, {1, 0}, {1, 1}}, {TraceVerdict::OtherSpot, 2}},
          {{{2, 0}, {1, 0}, {1, 1}}, {TraceVerdict::Found, 2}}},
         false},
        {"a board of two covers finished along its other one",
         twoCoverPuzzle,
         {{{{0, 2}, {1, 1}, {2, 2}}, {TraceVerdict::Found, 0}},
          // PIE's own row crosses BIT now; it lies through the top I.
          {{{0, 1}, {1, 1}, {2, 1}}, {TraceVerdict::Wrong, std::nullopt}},
          {{{0, 1}, {1, 2}, {2, 1}}, {TraceVerdict::Found, 1}},
          {{{0, 0}, {1, 0}, {2, 0}}, {TraceVerdict::Found, 2}}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleProgress progress(c.puzzle());
        // The steps share one progress. An OtherSpot verdict marks nothing, which is why TIE can
        // still be found on its own path in the next step.
        for (const Step& step : c.steps) {
            const JudgedTrace judged = progress.judgeTrace(step.trace);
            EXPECT_EQ(judged.verdict, step.judged.verdict);
            // The word is compared where the step names one; for a Wrong step the verdict alone is
            // checked.
            if (step.judged.word) {
                EXPECT_EQ(judged.word, step.judged.word);
            }
            if (judged.verdict == TraceVerdict::Found) {
                // Once found, a word's current path is the trace itself: BIT becomes (0, 2), (1,
                // 1), (2, 2) although the puzzle lists it along y 2.
                EXPECT_EQ(progress.currentPaths()[*judged.word], step.trace) << "kept where it was traced";
            }
        }
        EXPECT_EQ(progress.isSolved(), c.solved);
    }
}

// The replay of tools/replay_refusals.py, exhaustive and through the game's own judge: on every shipped
// level, with its words found one by one, every placement of the next word is taken or told "other
// spot"; a right word is never wrong.
TEST(PuzzleProgressTest, NoRightWordOfAShippedLevelIsEverWrong) {
    tilecrest_test::TestEnvironment environment;
    LevelJSON catalogue;
    // Stops here on failure, since the loops below need a loaded catalogue.
    ASSERT_TRUE(catalogue.init(0)) << catalogue.error();
    int otherSpots = 0;
    for (int level = 0; level < catalogue.levelCount(); ++level) {
        std::string problem;
        // The board entry gives the words and the coord entry their paths, both taken by the same
        // level index.
        PuzzleProgress progress(Puzzle(catalogue.getBoard(level), catalogue.getCoord(level), problem));
        for (std::size_t word = 0; word < progress.puzzle().words().size(); ++word) {
            // The placements are worked out on the full board, so they can run over tiles that
            // earlier words have already taken; those are filtered out below.
            for (const Cells& placement : progress.puzzle().placementsOf(progress.puzzle().words()[word])) {
                // Only free tiles can be traced.
                const bool free =
                    std::none_of(placement.begin(), placement.end(), [&progress](BoardCell tile) {
                        // Compares the tile with the placement of each word found so far; one
                        // shared tile is enough to rule the placement out.
                        return std::any_of(
                            progress.found().begin(), progress.found().end(), [tile](const auto& found) {
                                return std::find(found.placement.begin(), found.placement.end(), tile) !=
                                       found.placement.end();
                            });
                    });
                if (!free)
                    continue;
                // Judged on a copy. A Found verdict would mark the word, and the remaining
                // placements would then be judged against a changed board.
                PuzzleProgress trial = progress;
                const TraceVerdict verdict = trial.judgeTrace(placement).verdict;
                ASSERT_TRUE(verdict == TraceVerdict::Found || verdict == TraceVerdict::OtherSpot)
                    << "level " << level + 1 << ", " << progress.puzzle().words()[word];
                // The comparison adds 1 for OtherSpot and 0 for Found.
                otherSpots += verdict == TraceVerdict::OtherSpot;
            }
            // Now the word is really found, along its own path, so the next word is tried on a
            // board where the earlier ones lie as the level file has them.
            ASSERT_EQ(progress.judgeTrace(progress.puzzle().paths()[word]).verdict, TraceVerdict::Found);
        }
    }
    // Keeps the loops from passing without testing much: a judge that met hardly any other spots
    // would fail here.
    EXPECT_GT(otherSpots, 100) << "the levels' words lie elsewhere too";
}

TEST(PuzzleProgressTest, TheWordsLeftAreShownWhereTheyStillFit) {
    PuzzleProgress progress(twoCoverPuzzle());
    // Before anything is found, the shown paths are the puzzle's own.
    EXPECT_EQ(progress.currentPaths(), twoCoverPuzzle().paths());
    ASSERT_EQ(progress.judgeTrace({{0, 2}, {1, 1}, {2, 2}}).verdict, TraceVerdict::Found);
    EXPECT_EQ(progress.currentPaths()[1], (Cells{{0, 1}, {1, 2}, {2, 1}}));
    EXPECT_EQ(progress.currentPaths()[2], twoCoverPuzzle().paths()[2]) << "a path still free is kept";
}

// Follows bonus words, which are everyday words that are not among the hidden ones, from the first
// trace through saving and restoring.
TEST(PuzzleProgressTest, BonusWordsCountOncePerBoard) {
    PuzzleProgress progress(twoCoverPuzzle());
    // Spells B, I, T along y 2 and then steps down to the E at (2, 1).
    const Cells bite = {{0, 2}, {1, 2}, {2, 2}, {2, 1}};
    EXPECT_EQ(progress.judgeTrace(bite).verdict, TraceVerdict::Wrong) << "no everyday words set";
    // The same trace was Wrong before this call, so it is the word check that turns it into a
    // bonus.
    progress.setEverydayWords(
        [](const std::string& word) { return word == "BITE" || word == "FINE" || word == "PIE"; });
    EXPECT_EQ(progress.judgeTrace(bite).verdict, TraceVerdict::Bonus);
    EXPECT_EQ(progress.judgeTrace(bite).verdict, TraceVerdict::BonusAgain);
    // F (0, 0), I (1, 1), N (2, 0), E (2, 1) spell FINE.
    EXPECT_EQ(progress.judgeTrace({{0, 0}, {1, 1}, {2, 0}, {2, 1}}).verdict, TraceVerdict::Bonus);
    // Listed in the order found, with BITE once although it was traced again after counting.
    EXPECT_EQ(progress.bonusWords(), (std::vector<std::string>{"BITE", "FINE"}));
    EXPECT_TRUE(progress.found().empty()) << "a bonus word marks nothing";
    EXPECT_EQ(progress.encode(), "000,000,000");

    // Saved and taken up again: a restart does not count them twice.
    PuzzleProgress restarted(twoCoverPuzzle());
    // This check does not know FINE, yet the saved list with FINE in it is taken whole: restoring
    // does not ask the word check.
    restarted.setEverydayWords([](const std::string& word) { return word == "BITE"; });
    ASSERT_TRUE(restarted.restoreBonusWords(progress.encodeBonusWords()));
    EXPECT_EQ(restarted.judgeTrace(bite).verdict, TraceVerdict::BonusAgain);
    for (const char* misfit : {"BITE,be", "BIT", "BITE,,FINE"})
        EXPECT_FALSE(restarted.restoreBonusWords(misfit)) << misfit;
    // The refused lists left the restored one as it was.
    EXPECT_EQ(restarted.bonusWords(), (std::vector<std::string>{"BITE", "FINE"}));
}

TEST(PuzzleProgressTest, TheExampleGameIsSavedByteForByte) {
    // 4 x 4, rows from the bottom:  C A T D
    //                               F S G O
    //                               I B I R
    //                               S H S D
    std::string problem;
    // The lengths 3, 4, 4 and 5 add up to 16 tiles. By coordinates, C A T D lies at y 3 and S H S
    // D at y 0.
    PuzzleProgress progress(Puzzle({"CAT", "DOGS", "FISH", "BIRDS"},
                                   {{{0, 3}, {1, 3}, {2, 3}},
                                    {{3, 3}, {3, 2}, {2, 2}, {1, 2}},
                                    {{0, 2}, {0, 1}, {0, 0}, {1, 0}},
                                    {{1, 1}, {2, 1}, {3, 1}, {3, 0}, {2, 0}}},
                                   problem));
    EXPECT_EQ(progress.encode(), "000,0000,0000,00000");
    // Word 3, letter 2 is the R of BIRDS, the third digit of the last group.
    progress.revealLetter(3, 2);
    EXPECT_EQ(progress.encode(), "000,0000,0000,00100");
    EXPECT_EQ(progress.judgeTrace({{3, 3}, {3, 2}, {2, 2}, {1, 2}}).verdict, TraceVerdict::Found);
    // Finding DOGS turns its own group to 2s and leaves the hint in BIRDS alone.
    EXPECT_EQ(progress.encode(), "000,2222,0000,00100");
}

// Each case restores a save, makes one move and compares the whole text, so a change to any other
// word would show too.
TEST(PuzzleProgressTest, ASavedGameGoesOnWhereItStoppedChangingOnlyWhatThePlayerDid) {
    struct Case {
        const char* name;
        std::string saved;
        // The word traced along its path, or the letter revealed (word, letter).
        std::optional<std::size_t> found;
        // Used when no word is given above; the cases that trace a word leave it at its default.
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
        PuzzleProgress progress(eyeCatActPuzzle());
        ASSERT_TRUE(progress.restore(c.saved));
        if (c.found)
            progress.judgeTrace(progress.puzzle().paths()[*c.found]);
        else
            progress.revealLetter(c.revealed.first, c.revealed.second);
        // Finding CAT in "010,100,000" gives "010,222,000": its hint is overwritten and the one in
        // EYE stays. The last case shows that encode can write a solved puzzle, although restore
        // refuses that text.
        EXPECT_EQ(progress.encode(), c.after);
    }
}

// Words and paths agree in number and length here; it is the total of 6 letters that matches no
// board size.
TEST(PuzzleProgressTest, APuzzleThatCannotBeLaidOutFindsNothingAndIsNeverSolved) {
    std::string problem;
    PuzzleProgress progress(
        Puzzle({"CAT", "DOG"}, {{{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}}, problem));
    EXPECT_EQ(problem, "6 letters fit no board");
    // The groups come from the words, so the text keeps its shape even without a board.
    EXPECT_EQ(progress.encode(), "000,000");
    // Even CAT along its own listed path is Wrong, because no tile carries a letter.
    EXPECT_EQ(progress.judgeTrace({{0, 0}, {1, 0}, {2, 0}}).verdict, TraceVerdict::Wrong);
    EXPECT_FALSE(progress.isSolved());
}

} // namespace
