/*
 * Supplies defaults that let a board class override just the operations it supports: touches are
 * declined, the puzzle does not count as solved, and the lists passed to createNewGrid keep their
 * contents.
 */
#include "board/AbstractGrid.h"

void AbstractGrid::makeBoard(std::vector<std::string>, std::vector<std::vector<point>>) {}

void AbstractGrid::remakeBoard(std::vector<std::string>, std::vector<std::vector<point>>) {}

bool AbstractGrid::checkTouchBegan(const engine::Touch&) {
    return false;
}

void AbstractGrid::checkTouchMove(const engine::Touch&) {}

void AbstractGrid::releaseSelectedLetters() {}

void AbstractGrid::disableSelectedLetters() {}

bool AbstractGrid::isAllLettersDisabled() {
    return false;
}

void AbstractGrid::createNewGrid(CustomGameVariable, std::vector<std::string>&,
                                 std::vector<std::vector<point>>&) {}

// The empty string means no match, so callers can test the result with empty().
std::string AbstractGrid::checkIfPlayedWordInList(std::vector<std::vector<point>>) {
    return {};
}

void AbstractGrid::loadSavedGame(std::vector<std::string>, std::vector<std::vector<point>>,
                                 std::vector<std::string>) {}
