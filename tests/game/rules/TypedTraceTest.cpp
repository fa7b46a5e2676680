/*
 * Checks how typed letters are turned into tiles on the board. TypedTrace::place takes the
 * progress, the letters typed and the trace so far, and returns the tiles or nothing when the
 * letters fit nowhere. The second test finds a word first, which takes its tiles out of the
 * search.
 */
#include "rules/TypedTrace.h"

#include "EyeCatActPuzzle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<BoardCell>;

TEST(TypedTraceTest, LettersFollowAHiddenWordFirstThenTheTraceSoFarThenAnyFreePath) {
    struct Case {
        const char* name;
        std::string letters;
        Cells current;
        // No value means the letters cannot be placed; an empty trace is the answer when nothing
        // is typed.
        std::optional<Cells> placed;
    };
    // For TA, both Ts touch the A at (1, 1), and the expected path starts from (2, 0), not (2, 1).
    // EYEE fails because the board has two Es.
    const Case cases[] = {
        {"a hidden word along its own path", "CAT", {}, Cells{{0, 1}, {1, 1}, {2, 1}}},
        {"the start of one", "AC", {}, Cells{{0, 0}, {1, 0}}},
        {"no word starts so: the trace so far, one step on", "CY", {{0, 1}}, Cells{{0, 1}, {1, 2}}},
        {"no word starts so and no trace: the first free path", "TA", {}, Cells{{2, 0}, {1, 1}}},
        {"no free path spells them", "EEE", {}, std::nullopt},
        {"a tile is used once", "EYEE", {}, std::nullopt},
        {"nothing typed", "", {{0, 1}}, Cells{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedTrace::place(PuzzleProgress(eyeCatActPuzzle()), c.letters, c.current), c.placed);
    }
}

TEST(TypedTraceTest, AFoundWordsTilesAreNotFree) {
    PuzzleProgress progress(eyeCatActPuzzle());
    // Takes the middle row, with it the A that links the Cs to the Ts.
    ASSERT_EQ(progress.judgeTrace({{0, 1}, {1, 1}, {2, 1}}).verdict, TraceVerdict::Found);
    // CAT is found: its letters no longer lead anywhere, and what is left of the board is used instead.
    EXPECT_EQ(TypedTrace::place(progress, "CAT", {}), std::nullopt);
    EXPECT_EQ(TypedTrace::place(progress, "ACT", {}), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    // No open word starts with YE, so a free path is used. Both Es touch the Y, and the one at (0,
    // 2) is chosen.
    EXPECT_EQ(TypedTrace::place(progress, "YE", {}), (Cells{{1, 2}, {0, 2}}));
}

} // namespace
