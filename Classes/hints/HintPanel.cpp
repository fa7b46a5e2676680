/*
 * Builds a HintString for each word, arranges them in wrapped, centred rows and reveals their
 * letters. strings_ keeps the order of the words and rows_ groups the same pointers by visual row,
 * so both are filled by make() and emptied by destroy() together. An index into strings_ is the
 * word index that showALetter() reports and loadSavedGame() expects. Whether a letter is hidden is
 * not recorded here: a slot that shows an empty text counts as hidden. A reveal takes two calls,
 * setString() and then startEnterAnimation().
 */
#include "hints/HintPanel.h"

#include "state/Fonts.h"
#include "state/VisibleArea.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <utility>

HintPanel* HintPanel::create(engine::Size size) {
    return engine::initOrRelease(new HintPanel(), &HintPanel::initPanel, size);
}

bool HintPanel::initPanel(engine::Size size) {
    if (!initDrawNode(2.0f))
        return false;
    setContentSize(size);
    return true;
}

// A "W" measured as 30 wide and 28 high gives max(32, 28) + 2 = 34. Fractions are cut off, so
// slots have whole sides.
int HintPanel::measureSlot(int fontBase) {
    // The widest capital decides the slot, so every letter fits.
    const engine::Label* probe = engine::Label::create("W", Fonts::medium, static_cast<float>(fontBase));
    const engine::Size measured = probe ? probe->contentSize() : engine::Size();
    return static_cast<int>(std::max(measured.width + 2.0f, measured.height) + 2.0f);
}

// Works in three passes: place the words from the top left, shift the whole block down, then
// centre each row. No words leave the panel empty.
void HintPanel::make(const std::vector<std::string>& words, int fontBase) {
    // A panel that still shows a puzzle is emptied first, so rows never pile up.
    destroy();
    slot_ = measureSlot(fontBase);
    const float panelWidth = contentSize().width;
    const float panelHeight = contentSize().height;
    const float wordGap = VisibleArea::getWidth(20);

    // Fill rows from the top, wrapping when the next word would pass the right edge.
    int x = 0;
    int y = static_cast<int>(panelHeight);
    std::vector<HintString*> currentRow;
    for (std::size_t i = 0; i < words.size(); ++i) {
        HintString* string = HintString::create(words[i], fontBase, slot_);
        if (!string) {
            engine::Log::error("Hint panel: the row of word " + std::to_string(i) + " could not be made");
            // The rows made so far are in strings_, so this removes them and a failed layout
            // leaves an empty panel, not a partial one.
            destroy();
            return;
        }
        string->setPosition(static_cast<float>(x), static_cast<float>(y));
        addChild(string);
        currentRow.push_back(string);
        x = static_cast<int>(static_cast<float>(x) + string->contentSize().width + wordGap);
        // The last word has no successor to measure, so it closes its row itself. Otherwise the
        // next word's width is tested ahead: with slots of 30, a panel of 300 and x at 160, six
        // letters need 180 + 160 = 340 and wrap. A word wider than the panel still gets a row and
        // spills over.
        if (i + 1 == words.size()) {
            rows_.push_back(std::move(currentRow));
            // A moved-from vector has an unspecified content, so it is cleared before the next row
            // uses it.
            currentRow.clear();
        } else if (static_cast<int>(words[i + 1].size()) * slot_ + x > panelWidth) {
            x = 0;
            y = static_cast<int>(static_cast<float>(y) -
                                 (static_cast<float>(slot_) + VisibleArea::getHeight(7)));
            rows_.push_back(std::move(currentRow));
            currentRow.clear();
        }
        // Pushed once per word in input order, whatever the wrapping did, which keeps the index
        // equal to the word index.
        strings_.push_back(string);
    }

    // The rows were placed from the top; in the middle, the block moves down by half the room left.
    const double offset =
        rowsPlace_ == RowsPlace::Top ? 0.0 : (static_cast<double>(panelHeight) - blockHeight()) / 2.0;
    // y grows upwards, so subtracting moves the rows down. A panel 400 high with a block of 90
    // gives 155. A block taller than the panel gives a negative offset in the middle placement and
    // moves up past the top edge.
    for (HintString* string : strings_) {
        const engine::Vec2 at = string->position();
        string->setPosition(static_cast<float>(static_cast<int>(at.x)),
                            static_cast<float>(static_cast<int>(at.y) - offset));
    }

    // Centre each row horizontally.
    for (const std::vector<HintString*>& row : rows_) {
        // Starting one gap below zero leaves gaps between words only: widths 90 and 60 with a gap
        // of 20 give -20 + 110 + 80 = 170. In a panel of 300 the row then moves right by 65.
        float rowWidth = -wordGap;
        for (const HintString* string : row)
            rowWidth += string->contentSize().width + wordGap;
        const float dx = (panelWidth - rowWidth) / 2.0f;
        for (HintString* string : row) {
            const engine::Vec2 at = string->position();
            string->setPosition(static_cast<float>(static_cast<int>(at.x + dx)),
                                static_cast<float>(static_cast<int>(at.y)));
        }
    }
}

// Each try lays everything out again. From 29 the tries are 29, 27 and 25, as 23 is below the
// limit; the last layout stays even if it does not fit. A failed make() leaves no rows, which ends
// the loop.
void HintPanel::makeToFit(const std::vector<std::string>& words, int fontBase) {
    make(words, fontBase);
    while ((blockHeight() > static_cast<double>(contentSize().height) || rowsSpillSideways()) &&
           fontBase - 2 >= smallestFontBase) {
        fontBase -= 2;
        make(words, fontBase);
    }
}

bool HintPanel::rowsSpillSideways() const {
    for (const HintString* row : strings_) {
        const engine::Rect box = row->boundingBox();
        // Half a unit of slack keeps small rounding differences from costing a font step.
        if (box.minX() < -0.5f || box.maxX() > contentSize().width + 0.5f)
            return true;
    }
    return false;
}

double HintPanel::blockHeight() const {
    // The rows are placed slot + H(7) apart but the block is measured with gaps of H(10), which leaves
    // it a little high; kept so boards look as they always did.
    const double rowCount = static_cast<double>(rows_.size());
    // Without this an empty panel would measure minus one gap.
    if (rowCount == 0.0)
        return 0.0;
    return rowCount * slot_ + (rowCount - 1.0) * static_cast<double>(VisibleArea::getHeight(10));
}

// Gathers the hidden slots of the whole panel before a single draw, so the choice is made among
// letters, not words, and needs no retries. In `position`, x is the word index and y the letter
// index.
bool HintPanel::showALetter(BoardCell& position) {
    std::vector<BoardCell> hidden;
    for (std::size_t i = 0; i < strings_.size(); ++i) {
        for (std::size_t k = 0; k < strings_[i]->size(); ++k) {
            if (strings_[i]->getString(k).empty())
                hidden.emplace_back(static_cast<int>(i), static_cast<int>(k));
        }
    }
    if (hidden.empty())
        return false;
    const int pick = engine::Random::instance().intInRange(0, static_cast<int>(hidden.size()) - 1);
    position = hidden[static_cast<std::size_t>(pick)];
    HintString* string = strings_[static_cast<std::size_t>(position.x)];
    string->setString(static_cast<std::size_t>(position.y));
    string->getL(static_cast<std::size_t>(position.y))->startEnterAnimation(0.3f);
    return true;
}

int HintPanel::getEmptyLetterCount() const {
    int count = 0;
    for (const HintString* string : strings_) {
        for (std::size_t k = 0; k < string->size(); ++k) {
            if (string->getString(k).empty())
                ++count;
        }
    }
    return count;
}

// The comparison is exact, including letter case. Two rows of the same three-letter word start at
// 0.5, 0.6, 0.7 and then 0.8, 0.9, 1.0 seconds. Letters already revealed are played again.
void HintPanel::showFullString(const std::string& word) {
    // Every row with this word is revealed; the letters follow each other 0.1 s apart across rows.
    double delay = 0.5;
    for (HintString* string : strings_) {
        if (string->getString() != word)
            continue;
        for (std::size_t k = 0; k < string->size(); ++k) {
            string->setString(k);
            string->getL(k)->startEnterAnimation(static_cast<float>(delay));
            delay += 0.1;
        }
    }
}

void HintPanel::loadSavedGame(const std::vector<std::string>& states) {
    if (states.size() > strings_.size())
        engine::Log::warning("Saved game has " + std::to_string(states.size()) + " words, the hint panel " +
                             std::to_string(strings_.size()) + "; the extra ones are ignored");
    const std::size_t count = std::min(states.size(), strings_.size());
    for (std::size_t i = 0; i < count; ++i) {
        HintString* string = strings_[i];
        double delay = 0.2;
        const std::size_t letters = std::min(states[i].size(), string->size());
        // The delay grows only on a revealed letter and restarts for each word, so rows fill side
        // by side: "0120" shows slots 1 and 2 at 0.2 and 0.3 seconds. Marks beyond the word's
        // length are ignored.
        for (std::size_t k = 0; k < letters; ++k) {
            const char mark = states[i][k];
            if (mark != '1' && mark != '2')
                continue;
            string->setString(k);
            string->getL(k)->startEnterAnimation(static_cast<float>(delay));
            delay += 0.1;
        }
    }
}

// A row is taken apart before it leaves its parent, since the panel holds it as a child and the
// pointer may not outlive the removal. Both lists are then cleared because they share those
// pointers.
void HintPanel::destroy() {
    for (HintString* string : strings_) {
        string->destroy();
        string->removeFromParent();
    }
    strings_.clear();
    rows_.clear();
}
