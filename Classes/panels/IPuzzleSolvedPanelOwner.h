#pragma once

// What the puzzle-solved panel asks of the scene it is a child of (the game scene) as it is dismissed.
class IPuzzleSolvedPanelOwner {
public:
    virtual ~IPuzzleSolvedPanelOwner() = default;
    // In level play: deal the next level.
    virtual void beforeNextPuzzle() = 0;
    // On a custom board: leave the board.
    virtual void onBack() = 0;
    // The top edge of the found words' rows, in the owner's space: the panel keeps its widgets above
    // them, so the player sees the words just found.
    virtual float wordRowsTop() const = 0;
};
