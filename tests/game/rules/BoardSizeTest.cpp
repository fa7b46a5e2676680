/*
 * Checks which letter totals give a board shape: the squares from 3 to 6 and the 5 by 8 board.
 */
#include "rules/BoardSize.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace {

TEST(BoardSizeTest, LetterTotalsThatFillABoardGiveItsShape) {
    struct Case {
        std::size_t letters;
        std::optional<BoardSize> size;
    };
    // A total that forms a rectangle is not enough: 20 would fill 4 by 5 and 49 would fill 7 by 7,
    // yet both give nullopt.
    const Case cases[] = {
        {9, BoardSize{3, 3}},  {16, BoardSize{4, 4}}, {25, BoardSize{5, 5}}, {36, BoardSize{6, 6}},
        {40, BoardSize{5, 8}}, {0, std::nullopt},     {4, std::nullopt},     {20, std::nullopt},
        {49, std::nullopt},    {64, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(BoardSize::forLetterCount(c.letters), c.size);
    }
    EXPECT_TRUE(BoardSize::forLetterCount(36)->isSquare());
    EXPECT_FALSE(BoardSize::forLetterCount(40)->isSquare());
}

} // namespace
