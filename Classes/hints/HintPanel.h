#pragma once

#include "hints/HintString.h"
#include "rules/BoardCell.h"

#include "engine/core/Size.h"
#include "engine/scene/DrawNode.h"

#include <string>
#include <vector>

// The panel below the board: one row of letter slots per hidden word, wrapped into centred rows, so the
// player knows how many words there are and how long each is. Reveals letters for letter hints, whole
// words when they are found, and what a saved game had revealed.
class HintPanel : public engine::DrawNode {
public:
    static HintPanel* create(engine::Size size);

    // Where the block of rows sits in the panel's height: in the middle, or against its top edge, right
    // under the board, where a screen taller than 2:3 would otherwise leave a gap between the two.
    enum class RowsPlace { Middle, Top };
    void setRowsPlace(RowsPlace place) { rowsPlace_ = place; }

    // Lays out the rows for a puzzle's words; the slot size comes from the letter "W" at `fontBase`.
    void make(const std::vector<std::string>& words, int fontBase);
    // make() at `fontBase`, or at the largest smaller font base (down to smallestFontBase) whose rows
    // fit the panel's height and width: a puzzle of many short words would otherwise spill its rows over
    // the board, a long word past the screen's edge.
    void makeToFit(const std::vector<std::string>& words, int fontBase);
    static constexpr int smallestFontBase = 24;
    // Reveals one hidden letter chosen at random and sets `position` to (word index, letter index).
    // False, with `position` unchanged, when nothing is hidden.
    bool showALetter(BoardCell& position);
    int getEmptyLetterCount() const;
    // Reveals every row whose word is `word`, letter by letter.
    void showFullString(const std::string& word);
    // Reveals the letters a saved game marks "1" (hint) or "2" (found), one group per word.
    void loadSavedGame(const std::vector<std::string>& states);
    // Removes every row, ready for the next make.
    void destroy();

    const std::vector<HintString*>& getStrings() const { return strings_; }
    const std::vector<std::vector<HintString*>>& getRows() const { return rows_; }
    // The slot side chosen by the last make.
    int getSlotSize() const { return slot_; }

protected:
    HintPanel() = default;
    bool initPanel(engine::Size size);

private:
    static int measureSlot(int fontBase);
    // Whether a row reaches past either side of the panel (one word wider than the panel).
    bool rowsSpillSideways() const;
    // The height of the block of rows as make() centres it.
    double blockHeight() const;

    std::vector<HintString*> strings_; // owned as children
    std::vector<std::vector<HintString*>> rows_;
    int slot_ = 0;
    RowsPlace rowsPlace_ = RowsPlace::Middle;
};
