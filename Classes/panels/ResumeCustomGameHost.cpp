/*
 * Settles what becomes of an unfinished custom board when the player picks custom boards again.
 * The check comes first: the saved text either earns the question or is set aside, and then the
 * caller may go straight to the setup. The answer comes later as a number, and acting on it may
 * spend hints, clear the save and end in one of the scene's own overrides. The saved board in
 * SaveData is what links the two halves.
 */
#include "panels/ResumeCustomGameHost.h"

#include "panels/ResumeCustomGamePanel.h"
#include "rules/Economy.h"
#include "rules/SavedGameText.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreBatch.h"

#include <string>
#include <vector>

void ResumeCustomGameHost::onResumeCustomGameAction(int choice) {
    SaveData* saveData = SaveData::getInstance();
    switch (choice) {
    case ResumeCustomGamePanel::resumeAnswer:
        playSavedCustomBoard();
        break;
    case ResumeCustomGamePanel::endAnswer:
        // The panel offers this only to a player who can pay; the count never goes below 0.
        if (saveData->currentHintCount.asInt() < Economy::abandonCustomBoardCost) {
            engine::Log::warning("Custom boards: cannot end the unfinished board, fewer than " +
                                 std::to_string(Economy::abandonCustomBoardCost) + " hints");
            break;
        }
        {
            // Paid for and dropped in one store write.
            engine::StoreBatch batch;
            // With a cost of 5, a player with 7 hints is left with 2; one with 4 has already been
            // turned away above.
            saveData->currentHintCount.asInt(saveData->currentHintCount.asInt() -
                                             Economy::abandonCustomBoardCost);
            saveData->savedCustomBoard.setEmpty();
            saveData->savedCustomGame.setEmpty();
        }
        openCustomBoardSetup();
        break;
    case ResumeCustomGamePanel::moreHintsAnswer:
        openStore();
        break;
    default:
        break;
    }
}

bool ResumeCustomGameHost::askBeforeCustomBoard() {
    // Asked in this order so that having no saved board at all is not logged as a dropped one.
    if (SaveData::getInstance()->savedCustomBoard.isEmpty() || !keepSavedCustomBoardIfPlayable())
        return false;
    openResumeCustomGame();
    return true;
}

bool ResumeCustomGameHost::keepSavedCustomBoardIfPlayable() {
    SaveData* saveData = SaveData::getInstance();
    const std::string board = saveData->savedCustomBoard.asString();
    if (SavedGameText::isValidCustomBoard(board)) {
        // An empty progress is fine: the game scene deals the board from its start.
        if (saveData->savedCustomGame.isEmpty())
            return true;
        std::vector<std::string> words;
        std::vector<std::vector<BoardCell>> coords;
        // The call below is handed the session's own options, so a copy is put back after it:
        // checking a save must not change the session.
        const CustomGameVariable options = PlaySession::current().customOptions;
        saveData->getCustomBoardData(words, coords, PlaySession::current().customOptions);
        PlaySession::current().customOptions = options;
        if (SavedGameText::progressFitsPuzzle(saveData->savedCustomGame.asString(), words))
            return true;
    }
    engine::Log::warning("Custom boards: dropped the saved custom board \"" + engine::Log::excerpt(board) +
                         "\" with progress \"" + engine::Log::excerpt(saveData->savedCustomGame.asString()) +
                         "\", they do not make a playable board; kept them aside");
    saveData->keepAsideSavedCustomBoard();
    return false;
}
