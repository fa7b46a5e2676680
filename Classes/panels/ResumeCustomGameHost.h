#pragma once

// A scene that offers custom boards and so asks the resume question when one is unfinished (the home
// scene and the all-levels-complete scene). It holds the resume panel as a child and carries out the
// answer the same way wherever the question was asked.
class ResumeCustomGameHost {
public:
    virtual ~ResumeCustomGameHost() = default;

    // The resume panel's answer: 1 resumes the unfinished custom board, 0 ends it for 5 hints and sets up
    // a new one, -1 opens the store. Any other value does nothing.
    void onResumeCustomGameAction(int choice);

protected:
    // For "CUSTOM BOARD": opens the resume question and returns true while a playable board is saved
    // (one that is not is dropped, logged); false when the player may go straight to the setup.
    bool askBeforeCustomBoard();

    virtual void openResumeCustomGame() = 0;
    virtual void playSavedCustomBoard() = 0;
    virtual void openCustomBoardSetup() = 0;
    virtual void openStore() = 0;

private:
    // The saved custom board reads as a board and its progress fits it; one that does not is dropped
    // (logged), so the player sets up a new board instead of meeting a broken one.
    static bool keepSavedCustomBoardIfPlayable();
};
