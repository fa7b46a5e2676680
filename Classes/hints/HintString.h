#pragma once

#include "hints/HintLetter.h"

#include "engine/scene/DrawNode.h"

#include <cstddef>
#include <string>
#include <vector>

// The row of touching letter slots of one hidden word. Content size (letters x slot, slot), anchor
// (0, 1): its position is its top-left corner.
class HintString : public engine::DrawNode {
public:
    static HintString* create(const std::string& word, int fontBase, int slot);

    const std::string& getString() const { return word_; }
    // The text slot i shows ("" while hidden, or for an index past the end).
    std::string getString(std::size_t i) const;
    // Reveals slot i; an index past the end is ignored.
    void setString(std::size_t i);
    std::size_t size() const { return letters_.size(); }
    // Slot i, or null past the end.
    HintLetter* getL(std::size_t i) const;
    // Takes every slot apart and off the row.
    void destroy();

protected:
    HintString() = default;
    bool initOptions(const std::string& word, int fontBase, int slot);

private:
    std::string word_;
    std::vector<HintLetter*> letters_; // owned as children
};
