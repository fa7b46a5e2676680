/*
 * Computes rewards from the counts and options passed in and stores nothing; callers add the
 * results to a saved count through credit.
 */
#include "rules/Economy.h"

#include <algorithm>

Economy::LevelReward Economy::levelReward(int solvedLevels) {
    LevelReward reward;
    reward.xp = static_cast<int>(solvedLevels / 10.0) + 1;
    // Each threshold reached adds a hint: 45 solved levels pass 20 and 40, giving 3 hints with 15
    // levels to go until 60. From 480 on the loop runs out, leaving 25 hints and levelsToNextBand
    // at 0.
    for (int threshold = 20; threshold < 500; threshold += 20) {
        if (solvedLevels < threshold) {
            reward.levelsToNextBand = threshold - solvedLevels;
            break;
        }
        reward.hints += 1;
    }
    return reward;
}

int Economy::credit(int count, int amount) {
    // Added in a wider type so that the sum can't overflow before it is clamped. Spending 7 from a
    // count of 5 gives 0, so callers must check beforehand that the player can pay.
    const long long sum = static_cast<long long>(count) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, maxCount));
}

int Economy::customBoardXp(BoardSize size) {
    struct SizeXp {
        BoardSize size;
        int xp;
    };
    constexpr SizeXp table[] = {{{3, 3}, 1}, {{4, 4}, 3}, {{5, 5}, 5}, {{6, 6}, 10}};
    for (const SizeXp& entry : table) {
        if (size == entry.size)
            return entry.xp;
    }
    return 0;
}

int Economy::customBoardHints(CustomGameVariable options) {
    return options.easy ? 0 : options.columns;
}
