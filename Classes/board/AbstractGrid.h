#pragma once

#include "rules/BoardCell.h"
#include "rules/CustomGameVariable.h"

#include "engine/input/Touch.h"

#include <string>
#include <vector>

// The board as the game scene drives it: eight operations, each doing nothing by default. StaticGrid lays
// out a given puzzle; DynamicGrid also invents one (createNewGrid).
//
// A puzzle is a word list and a path list in the same order: paths[i][j] is the tile of letter j of
// word i. Touch locations are design points of the whole design area.
class AbstractGrid {
public:
    virtual ~AbstractGrid() = default;

    // Builds the tiles of a puzzle.
    virtual void makeBoard(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths);
    // Replaces the tiles with those of another puzzle.
    virtual void remakeBoard(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths);
    // True when the touch starts a trace on a free tile.
    virtual bool checkTouchBegan(const engine::Touch& touch);
    // Extends or cuts back the trace.
    virtual void checkTouchMove(const engine::Touch& touch);
    // Drops the trace after a wrong word (the traced tiles flash red).
    virtual void releaseSelectedLetters();
    // Consumes the traced tiles after a found word (they turn green and drop out).
    virtual void disableSelectedLetters();
    // Fills `words` and `paths` with a new random puzzle for `options`.
    virtual void createNewGrid(CustomGameVariable options, std::vector<std::string>& words,
                               std::vector<std::vector<BoardCell>>& paths);
    // Consumes, without animation, the tiles of the words a saved game marks as found.
    virtual void loadSavedGame(std::vector<std::string> states, std::vector<std::vector<BoardCell>> paths,
                               std::vector<std::string> words);
};
