#pragma once

// What the hint menu asks of the scene it is a child of (the game scene): whether a letter can still be
// revealed, and the hints themselves once the menu has taken their cost.
class IHintMenuPanelOwner {
public:
    virtual ~IHintMenuPanelOwner() = default;
    // True while a letter of the puzzle is still hidden.
    virtual bool canUseShowLetterHint() = 0;
    // Reveals one hidden letter and saves it.
    virtual void showLetterHint() = 0;
    // Shows the direction of a word not yet found.
    virtual void showDirectionHint() = 0;
    // Opens the store ("GET MORE HINTS").
    virtual void openStore() = 0;
};
