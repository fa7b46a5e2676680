#pragma once

#include "rules/BoardCell.h"
#include "rules/CustomGameVariable.h"
#include "rules/Economy.h"
#include "state/StoredValue.h"

#include <cstdint>
#include <string>
#include <vector>

// Every value the game keeps in the settings store, each under its key: the player's progress through
// the levels, hints and XP, the saved games, the sound setting and the one-time flags. Created on first
// use, which writes the first-run values into a store that has never been set up.
class SaveData {
public:
    // The number of levels in the level file.
    static constexpr std::int32_t levelCount = 170;

    // The one instance; created on first use (writing the first-run defaults) and never destroyed.
    static SaveData* getInstance();

    // Reads the store as it is now and, when it has never been set up ("INSTALLED" missing or false),
    // writes the first-run defaults. The game uses getInstance(); tests make their own to model a launch.
    SaveData();
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    // Read within what the game can use: 0 to levelCount levels solved, no count below 0.
    StoredValue currentLevelIndex{"CURRENT_LEVEL_INDEX", 0, levelCount};
    StoredValue currentHintCount{"CURRENT_HINT_COUNT", 0, Economy::maxCount};
    StoredValue currentXpCount{"CURRENT_XP_COUNT", 0, Economy::maxCount};
    StoredValue savedLevelGame{"SAVED_LEVEL_GAME"};
    StoredValue savedCustomGame{"SAVED_CUSTOM_GAME"};
    StoredValue savedCustomBoard{"SAVED_CUSTOM_BOARD"};
    StoredValue soundOnOff{"SOUND_ON_OFF"};
    StoredValue inviteFb{"INVITE_FB"};
    StoredValue shareFb{"SHARE_FB"};
    StoredValue showHelp{"SHOW_HELP"};
    StoredValue rateUs{"RATE_US"};

    // --- saved games ---

    // Stores the board string of a new custom board under "SAVED_CUSTOM_BOARD", `easy` or hard. Refuses
    // (logged) words and paths of different lengths.
    void setCustomBoardData(const std::vector<std::string>& words,
                            const std::vector<std::vector<BoardCell>>& coords, bool easy);
    // Reads "SAVED_CUSTOM_BOARD" into `words` and `coords` and sets `options` from its size and flag.
    // Does nothing when no board is saved. Check the text with SavedGameText::isValidCustomBoard()
    // first: a text that does not parse fills in what it can (see SavedGameText::decodeCustomBoard).
    void getCustomBoardData(std::vector<std::string>& words, std::vector<std::vector<BoardCell>>& coords,
                            CustomGameVariable& options);
    // Ends a saved custom board that cannot be played: its board and progress strings are kept aside,
    // under "BROKEN_CUSTOM_BOARD" and "BROKEN_CUSTOM_GAME" (an earlier pair is replaced), never lost, and
    // the saved ones emptied, all in one store write.
    void keepAsideSavedCustomBoard();

private:
    void writeFirstRunDefaults();
};
