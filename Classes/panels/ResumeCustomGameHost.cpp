#include "panels/ResumeCustomGameHost.h"

#include "panels/ResumeCustomGamePanel.h"
#include "rules/Economy.h"
#include "rules/SavedGameText.h"
#include "state/Constants.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreBatch.h"

#include <string>
#include <vector>

void ResumeCustomGameHost::onResumeCustomGameAction(int choice) {
    Constants* constants = Constants::getInstance();
    switch (choice) {
    case ResumeCustomGamePanel::resumeAnswer:
        playSavedCustomBoard();
        break;
    case ResumeCustomGamePanel::endAnswer:
        // The panel offers this only to a player who can pay; the count never goes below 0.
        if (constants->currentHintCount.asInt() < Economy::abandonCustomBoardCost) {
            engine::Log::warning("Custom boards: cannot end the unfinished board, fewer than " +
                                 std::to_string(Economy::abandonCustomBoardCost) + " hints");
            break;
        }
        {
            // Paid for and dropped in one store write.
            engine::StoreBatch batch;
            constants->currentHintCount.asInt(constants->currentHintCount.asInt() -
                                              Economy::abandonCustomBoardCost);
            constants->savedCustomBoard.setEmpty();
            constants->savedCustomGame.setEmpty();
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
    if (Constants::getInstance()->savedCustomBoard.isEmpty() || !keepSavedCustomBoardIfPlayable())
        return false;
    openResumeCustomGame();
    return true;
}

bool ResumeCustomGameHost::keepSavedCustomBoardIfPlayable() {
    Constants* constants = Constants::getInstance();
    const std::string board = constants->savedCustomBoard.asString();
    if (SavedGameText::isValidCustomBoard(board)) {
        // An empty progress is fine: the game scene deals the board from its start.
        if (constants->savedCustomGame.isEmpty())
            return true;
        std::vector<std::string> words;
        std::vector<std::vector<BoardCell>> coords;
        const CustomGameVariable options = constants->customGameVariable;
        constants->getCustomBoardData(words, coords);
        constants->customGameVariable = options;
        if (SavedGameText::progressFitsPuzzle(constants->savedCustomGame.asString(), words))
            return true;
    }
    engine::Log::warning("Custom boards: dropped the saved custom board \"" + engine::Log::excerpt(board) +
                         "\" with progress \"" + engine::Log::excerpt(constants->savedCustomGame.asString()) +
                         "\", they do not make a playable board; kept them aside");
    constants->keepAsideSavedCustomBoard();
    return false;
}
