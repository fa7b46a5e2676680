#pragma once

#include "rules/BoardSize.h"
#include "rules/CustomGameVariable.h"

#include <array>

// Every reward and cost of the game, in hints and experience points (XP).
class Economy {
public:
    // Hints of a new player.
    static constexpr int startingHints = 25;
    // A hint letter revealed, and the hand tracing the next hidden word.
    static constexpr int letterHintCost = 1;
    static constexpr int directionHintCost = 7;
    // Abandoning an unfinished custom board for a new one.
    static constexpr int abandonCustomBoardCost = 5;
    // XP that opens custom boards.
    static constexpr int customBoardUnlockXp = 50;
    // Every this many bonus words (each counted once a board) earn one hint.
    static constexpr int bonusWordsPerHint = 10;
    // Hints for inviting friends, and for sharing, each given once.
    static constexpr int facebookReward = 25;
    // The hints of the store's packs, smallest first.
    static constexpr std::array<int, 5> hintPacks{25, 50, 100, 200, 500};

    // The most hints or XP a player holds: far beyond any real game, and far enough below the largest
    // int that no sum of counts and rewards overflows.
    static constexpr int maxCount = 999'999'999;
    // `count` after gaining (or, negative, spending) `amount`, held to 0..maxCount.
    static int credit(int count, int amount);

    // A solved level: the XP and hints it earns, and how many more levels until its hints grow.
    struct LevelReward {
        int xp = 0;
        int hints = 1;
        int levelsToNextBand = 0;
    };
    // `solvedLevels` counts the level just solved: one more hint every 20 levels, starting from one, and
    // solvedLevels / 10 + 1 XP.
    static LevelReward levelReward(int solvedLevels);

    // A solved custom board: XP by its size (1, 3, 5 or 10 for 3 to 6 tiles a side; none for another
    // size), hints as many as its columns when hard, none when easy.
    static int customBoardXp(BoardSize size);
    static int customBoardHints(CustomGameVariable options);
};
