/*
 * Checks the amounts a player earns and the limits of a stored count, with the table rows placed
 * at the points where a reward changes.
 */
#include "rules/Economy.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(EconomyTest, ASolvedLevelEarnsOneMoreHintEveryTwentyLevelsAndOneMoreXpEveryTen) {
    struct Case {
        int solved, xp, hints, levelsToNextBand;
    };
    // With whole-number division, xp is solved / 10 + 1 and hints are solved / 20 + 1. For 39 that
    // gives 4 and 2, with one level left until 40. At 480 the last band is reached, so 0 levels
    // remain.
    for (Case c : {Case{1, 1, 1, 19}, Case{9, 1, 1, 11}, Case{10, 2, 1, 10}, Case{19, 2, 1, 1},
                   Case{20, 3, 2, 20}, Case{21, 3, 2, 19}, Case{39, 4, 2, 1}, Case{40, 5, 3, 20},
                   Case{169, 17, 9, 11}, Case{170, 18, 9, 10}, Case{479, 48, 24, 1}, Case{480, 49, 25, 0}}) {
        SCOPED_TRACE(c.solved);
        const Economy::LevelReward reward = Economy::levelReward(c.solved);
        EXPECT_EQ(reward.xp, c.xp);
        EXPECT_EQ(reward.hints, c.hints);
        EXPECT_EQ(reward.levelsToNextBand, c.levelsToNextBand);
    }
}

TEST(EconomyTest, ACreditIsHeldBetweenNothingAndTheLargestCount) {
    struct Case {
        int count, amount, after;
    };
    // INT_MAX + 500 and INT_MIN - 500 do not fit in an int, so the credit must be limited without
    // overflowing first.
    for (Case c : {Case{25, 500, 525}, Case{30, -7, 23}, Case{3, -7, 0},
                   Case{Economy::maxCount - 10, 25, Economy::maxCount},
                   Case{Economy::maxCount, 500, Economy::maxCount}, Case{INT_MAX, 500, Economy::maxCount},
                   Case{INT_MIN, -500, 0}}) {
        EXPECT_EQ(Economy::credit(c.count, c.amount), c.after) << c.count << " + " << c.amount;
    }
}

TEST(EconomyTest, ASolvedCustomBoardEarnsXpBySizeAndHintsOnlyWhenHard) {
    struct Case {
        BoardSize size;
        int xp;
    };
    // The 5 by 8 board earns no xp, although it has more letters than the 6 by 6.
    for (Case c : {Case{{3, 3}, 1}, Case{{4, 4}, 3}, Case{{5, 5}, 5}, Case{{6, 6}, 10}, Case{{5, 8}, 0}})
        EXPECT_EQ(Economy::customBoardXp(c.size), c.xp) << c.size.columns << "x" << c.size.rows;
    EXPECT_EQ(Economy::customBoardHints(CustomGameVariable(5, 5, false)), 5);
    EXPECT_EQ(Economy::customBoardHints(CustomGameVariable(6, 6, true)), 0);
}

} // namespace
