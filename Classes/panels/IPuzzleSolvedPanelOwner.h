#pragma once

#include <string>

// What the puzzle-solved panel asks of the scene it is a child of (the game scene) as it is dismissed.
class IPuzzleSolvedPanelOwner {
public:
    virtual ~IPuzzleSolvedPanelOwner() = default;
    // In level play: deal the next level.
    virtual void beforeNextPuzzle() = 0;
    // On a custom board: leave the board.
    virtual void onBack() = 0;
    // The top edge of the panel of found words, in the owner's space: the puzzle-solved panel keeps
    // its widgets above it, so the player sees the words just found.
    virtual float wordPanelTop() const = 0;
    // What the panel names the puzzle by: a level's theme ("Farm"), the daily board's theme and day,
    // a custom board's size and difficulty ("5 x 5 · Hard"); empty for none.
    virtual std::string puzzleName() const = 0;
};
