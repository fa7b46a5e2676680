/*
 * Fills the store with starting values on a first launch, and moves custom boards between the
 * store and the running game through SavedGameText. The constructor decides by the installed flag,
 * so a later instance on the same store leaves the player's values alone. Saving a board takes its
 * difficulty from customGameVariable, and loading one sets customGameVariable again.
 */
#include "state/Constants.h"

#include "rules/Economy.h"
#include "rules/SavedGameText.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StoreBatch.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace {

const char* const installedKey = "INSTALLED";

} // namespace

Constants* Constants::getInstance() {
    static Constants* instance = new Constants();
    return instance;
}

Constants::Constants() {
    if (!engine::KeyValueStore::instance().getBool(installedKey, false))
        writeFirstRunDefaults();
}

void Constants::writeFirstRunDefaults() {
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
    store.flush();
}

void Constants::setCustomBoardData(const std::vector<std::string>& words,
                                   const std::vector<std::vector<BoardCell>>& coords) {
    std::string problem;
    const std::optional<std::string> board =
        SavedGameText::encodeCustomBoard(words, coords, customGameVariable.easy, problem);
    // A refused board returns before the write, so the one saved earlier stays in the store.
    if (!board) {
        engine::Log::error("Custom board not saved: " + problem);
        return;
    }
    savedCustomBoard.asString(*board);
}

void Constants::keepAsideSavedCustomBoard() {
    engine::StoreBatch batch;
    // Both copies must be taken before the clearing below, or they would hold only the empty
    // marker. A board kept aside earlier is overwritten.
    StoredValue("BROKEN_CUSTOM_BOARD").asString(savedCustomBoard.asString());
    StoredValue("BROKEN_CUSTOM_GAME").asString(savedCustomGame.asString());
    savedCustomBoard.setEmpty();
    savedCustomGame.setEmpty();
}

void Constants::getCustomBoardData(std::vector<std::string>& words,
                                   std::vector<std::vector<BoardCell>>& coords) {
    if (savedCustomBoard.isEmpty())
        return;
    SavedGameText::CustomBoard board = SavedGameText::decodeCustomBoard(savedCustomBoard.asString());
    words = std::move(board.words);
    coords = std::move(board.paths);
    // Replaces all the options at once, so the stored difficulty has to be applied after it; the
    // other way round it would be lost.
    if (board.side)
        customGameVariable = CustomGameVariable(*board.side, *board.side, false);
    if (board.easy)
        customGameVariable.easy = *board.easy;
}
