#pragma once

// What the puzzle-solved panel asks of the scene it is a child of (the game scene) as it is dismissed.
class IPuzzleSolvedPanelOwner {
public:
    virtual ~IPuzzleSolvedPanelOwner() = default;
    // In level play: deal the next level.
    virtual void beforeNextPuzzle() = 0;
    // On a custom board: leave the board.
    virtual void onBack() = 0;
};
