/*
 * Checks audibleEntryTaps(), which takes landing times, the length of a tap and a limit, and tells
 * for each landing, in the order given, whether its tap is heard without more than the limit
 * sounding together.
 */
#include "board/EntryTaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EntryTapsTest, AtMostAFewTapsSoundAtOnce) {
    const struct {
        const char* name;
        std::vector<float> landings;
        // In the case "a tap ended frees its place", the tap from 0 is over at 0.1, so the third
        // is heard; at 0.11 those from 0.05 and 0.1 still sound, so the fourth is not.
        std::vector<bool> expected;
    } cases[] = {
        {"apart", {0.0f, 0.2f, 0.4f}, {true, true, true}},
        {"four together", {0.0f, 0.01f, 0.02f, 0.03f}, {true, true, false, false}},
        // Told in any order: the first two to land are the ones heard.
        {"unsorted", {0.03f, 0.02f, 0.0f, 0.01f}, {false, false, true, true}},
        {"a tap ended frees its place", {0.0f, 0.05f, 0.1f, 0.11f}, {true, true, true, false}},
        {"none", {}, {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(audibleEntryTaps(test.landings, 0.1f, 2), test.expected) << test.name;
}

// A 40-tile board landing within 0.3 s: never more than three taps over each other.
TEST(EntryTapsTest, AFullBoardNeverStacksMoreThanTheLimit) {
    // As 17 and 40 share no factor, i * 17 % 40 takes each value from 0 to 39 once, giving 40
    // different times out of order.
    std::vector<float> landings;
    for (int i = 0; i < 40; ++i)
        landings.push_back(0.4f + 0.3f * static_cast<float>((i * 17) % 40) / 40.0f);
    const std::vector<bool> audible = audibleEntryTaps(landings, 0.14f, 3);
    int heard = 0;
    for (std::size_t i = 0; i < landings.size(); ++i) {
        if (!audible[i])
            continue;
        ++heard;
        // Counts the heard taps still sounding when this one lands, itself included.
        int together = 0;
        for (std::size_t j = 0; j < landings.size(); ++j)
            together += audible[j] && landings[j] <= landings[i] && landings[i] - landings[j] < 0.14f;
        EXPECT_LE(together, 3) << "at " << landings[i];
    }
    EXPECT_GE(heard, 6) << "the entry is still heard";
}

} // namespace
