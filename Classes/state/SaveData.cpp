/*
 * Groups the stored values into operations that touch several keys at once: the first-run
 * defaults, the daily streak, the daily board and the custom board. Changes that belong together
 * run under one engine::StoreBatch, held until the method returns, because each StoredValue would
 * otherwise flush its own write. Custom boards pass through SavedGameText, which turns words and
 * paths into one string and back. The constructor looks at the installed flag first, so the
 * defaults are in place before a caller reads a value.
 */
#include "state/SaveData.h"

#include "rules/Economy.h"
#include "rules/SavedGameText.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StoreBatch.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

const char* const installedKey = "INSTALLED";

} // namespace

SaveData* SaveData::getInstance() {
    static SaveData* instance = new SaveData();
    return instance;
}

DailyStreak SaveData::storedDailyStreak() {
    DailyStreak streak;
    if (dailyLastSolved.isEmpty())
        return streak;
    // The day is parsed before the counts are read: without a readable last day the streak comes
    // back as it was constructed, even if counts are stored.
    streak.lastSolved = CalendarDate::parse(dailyLastSolved.asString());
    if (!streak.lastSolved)
        return streak;
    streak.current = countOf(dailyStreak);
    // The best run is never reported below the current one: a stored current of 5 with a best of 3
    // gives 5 and 5.
    streak.best = std::max(streak.current, countOf(dailyBestStreak));
    return streak;
}

void SaveData::storeDailyStreak(const DailyStreak& streak) {
    engine::StoreBatch batch;
    dailyStreak.asInt(streak.current);
    dailyBestStreak.asInt(streak.best);
    if (streak.lastSolved)
        dailyLastSolved.asString(streak.lastSolved->toString());
}

void SaveData::keepOnlyDailyBoardOf(const CalendarDate& today) {
    // The board is kept only when both its progress and its date are stored and the date's text
    // equals today's. Until progress is saved, each call on the same day therefore resets the time
    // and hints again.
    if (!savedDailyGame.isEmpty() && !savedDailyDate.isEmpty() &&
        savedDailyDate.asString() == today.toString())
        return;
    engine::StoreBatch batch;
    savedDailyGame.setEmpty();
    savedDailyDate.asString(today.toString());
    savedDailySeconds.asInt(0);
    savedDailyHints.asInt(0);
}

SaveData::SaveData() {
    if (!engine::KeyValueStore::instance().getBool(installedKey, false))
        writeFirstRunDefaults();
}

void SaveData::writeFirstRunDefaults() {
    engine::StoreBatch batch;
    currentLevelIndex.asInt(0);
    currentHintCount.asInt(Economy::startingHints);
    currentXpCount.asInt(0);
    savedLevelGame.setEmpty();
    savedCustomGame.setEmpty();
    savedCustomBoard.setEmpty();
    soundOnOff.asTrue();
    inviteFb.asFalse();
    shareFb.asFalse();
    showHelp.asTrue();
    rateUs.asFalse();
    // Marked with the defaults, in the same store write: a launch cut short before it writes them all
    // again next time.
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBool(installedKey, true);
    // The flag goes straight to the store, past StoredValue::write() and the flush it makes, so it
    // is flushed here.
    store.flush();
}

void SaveData::setCustomBoardData(const std::vector<std::string>& words,
                                  const std::vector<std::vector<BoardCell>>& coords, bool easy) {
    std::string problem;
    const std::optional<std::string> board = SavedGameText::encodeCustomBoard(words, coords, easy, problem);
    // A refused board returns before anything is written, so the board saved earlier stays as it
    // was.
    if (!board) {
        engine::Log::error("Custom board not saved: " + problem);
        return;
    }
    savedCustomBoard.asString(*board);
}

void SaveData::keepAsideSavedCustomBoard() {
    engine::StoreBatch batch;
    // The copies come before the emptying, which overwrites the very texts they read.
    StoredValue("BROKEN_CUSTOM_BOARD").asString(savedCustomBoard.asString());
    StoredValue("BROKEN_CUSTOM_GAME").asString(savedCustomGame.asString());
    savedCustomBoard.setEmpty();
    savedCustomGame.setEmpty();
}

void SaveData::getCustomBoardData(std::vector<std::string>& words,
                                  std::vector<std::vector<BoardCell>>& coords, CustomGameVariable& options) {
    if (savedCustomBoard.isEmpty())
        return;
    SavedGameText::CustomBoard board = SavedGameText::decodeCustomBoard(savedCustomBoard.asString());
    words = std::move(board.words);
    coords = std::move(board.paths);
    // This replaces the whole of `options`, so the easy flag has to be set after it. A side or
    // flag the text does not give leaves the caller's value in place.
    if (board.side)
        options = CustomGameVariable(*board.side, *board.side, false);
    if (board.easy)
        options.easy = *board.easy;
}
