/*
 * Checks a summary of a picture's alpha that tells whether a whole rectangle lies above a given
 * value. Rows go in as bands and questions follow. Answers are judged by blocks, so a no may be
 * overcautious, but a yes has to hold for every texel.
 */
#include "engine/render/AlphaBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::AlphaBlocks;

// A 20 x 12 picture: alpha 200 everywhere but a hole of alpha 0 at texel (10, 2) and a band of alpha
// 128 in rows 8 and 9.
std::vector<std::uint8_t> picture() {
    constexpr int kWidth = 20, kHeight = 12;
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4, 255);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Alpha is the last of a texel's four bytes.
            std::uint8_t& alpha = rgba[(y * kWidth + x) * 4 + 3];
            alpha = y >= 8 && y <= 9 ? 128 : 200;
            if (x == 10 && y == 2)
                alpha = 0;
        }
    }
    return rgba;
}

TEST(AlphaBlocks, AnswersForWholeBlocksAndNeverPastThePicture) {
    const std::vector<std::uint8_t> rgba = picture();
    // In two bands, the lower first, as a decoder may hand them over.
    AlphaBlocks blocks(20, 12);
    // Row 5 starts at byte 400. The top blocks take rows from both bands, so their least alpha
    // must be merged across calls.
    blocks.addRows(5, 7, rgba.data() + 5 * 20 * 4);
    blocks.addRows(0, 5, rgba.data());
    struct Case {
        int left, top, right, bottom;
        std::uint8_t alpha;
        bool expected;
        const char* what;
    };
    // Right and bottom are exclusive: the fourth case ends at column 8 and misses the hole at 10,
    // yet touches its block.
    const Case cases[] = {
        {0, 0, 8, 8, 199, true, "a solid block"},
        {0, 0, 8, 8, 200, false, "above its least alpha is asked"},
        {2, 2, 6, 6, 150, true, "inside one block"},
        {0, 0, 9, 8, 150, false, "reaches the block holding the hole"},
        {16, 0, 20, 8, 150, true, "the last, narrower block column"},
        {0, 8, 8, 12, 127, true, "the band at 128 above 127"},
        {0, 8, 8, 12, 128, false, "the band at 128, not above 128"},
        {0, 0, 21, 8, 0, false, "past the right edge"},
        {-1, 0, 8, 8, 0, false, "before the left edge"},
        {4, 4, 4, 6, 0, false, "an empty rectangle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blocks.allAbove(c.left, c.top, c.right, c.bottom, c.alpha), c.expected) << c.what;
}

TEST(AlphaBlocks, AnEmptySummaryAnswersNo) {
    EXPECT_FALSE(AlphaBlocks().allAbove(0, 0, 1, 1, 0));
}

} // namespace
