#pragma once

#include "rules/BoardCell.h"
#include "rules/CustomGameVariable.h"
#include "rules/DailyStreak.h"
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
    // The daily board: the streak (consecutive days solved, the best run, the last day solved as
    // YYYY-MM-DD), the last solve's time and hints, and the unfinished board of one day (its progress,
    // day, seconds played and hints used so far). Missing until the first daily board.
    StoredValue dailyStreak{"DAILY_STREAK", 0, Economy::maxCount};
    StoredValue dailyBestStreak{"DAILY_BEST_STREAK", 0, Economy::maxCount};
    StoredValue dailyLastSolved{"DAILY_LAST_SOLVED"};
    StoredValue dailyLastSeconds{"DAILY_LAST_SECONDS", 0, Economy::maxCount};
    StoredValue dailyLastHints{"DAILY_LAST_HINTS", 0, Economy::maxCount};
    StoredValue savedDailyGame{"SAVED_DAILY_GAME"};
    StoredValue savedDailyDate{"SAVED_DAILY_DATE"};
    StoredValue savedDailySeconds{"SAVED_DAILY_SECONDS", 0, Economy::maxCount};
    StoredValue savedDailyHints{"SAVED_DAILY_HINTS", 0, Economy::maxCount};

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

    // --- the daily board ---

    // The streak as stored (a missing or unreadable day reads as none).
    DailyStreak storedDailyStreak();
    void storeDailyStreak(const DailyStreak& streak);
    // Lets go of a daily board saved on another day than `today` (its progress, time and hints), so the
    // day's board starts fresh; one saved today is kept, to resume.
    void keepOnlyDailyBoardOf(const CalendarDate& today);
    // A stored count that may be missing: 0 then.
    static int countOf(StoredValue& value) { return value.isEmpty() ? 0 : value.asInt(); }

private:
    void writeFirstRunDefaults();
};
