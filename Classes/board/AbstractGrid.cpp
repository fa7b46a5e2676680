/*
 * Empty bodies let a board override only the operations it supports: an unsupported touch is
 * refused with false, so no trace starts, and an unsupported createNewGrid leaves the caller's two
 * lists as they were rather than clearing them.
 */
#include "board/AbstractGrid.h"

void AbstractGrid::makeBoard(std::vector<std::string>, std::vector<std::vector<BoardCell>>) {}

void AbstractGrid::remakeBoard(std::vector<std::string>, std::vector<std::vector<BoardCell>>) {}

bool AbstractGrid::checkTouchBegan(const engine::Touch&) {
    return false;
}

void AbstractGrid::checkTouchMove(const engine::Touch&) {}

void AbstractGrid::releaseSelectedLetters() {}

void AbstractGrid::disableSelectedLetters() {}

void AbstractGrid::createNewGrid(CustomGameVariable, std::vector<std::string>&,
                                 std::vector<std::vector<BoardCell>>&) {}

void AbstractGrid::loadSavedGame(std::vector<std::string>, std::vector<std::vector<BoardCell>>,
                                 std::vector<std::string>) {}
