/*
 * Builds one letter slot per byte of a word, side by side, and keeps the slots both as child nodes
 * and in a list indexed like the word. Reading and revealing go through getL, whose bounds check
 * covers an index past the end. destroy empties the list but leaves the word and the content size
 * as they were.
 */
#include "hints/HintString.h"

HintString* HintString::create(const std::string& word, int fontBase, int slot) {
    return engine::initOrRelease(new HintString(), &HintString::initOptions, word, fontBase, slot);
}

bool HintString::initOptions(const std::string& word, int fontBase, int slot) {
    if (!initDrawNode(2.0f))
        return false;
    word_ = word;
    for (std::size_t n = 0; n < word.size(); ++n) {
        HintLetter* letter = HintLetter::create(word.substr(n, 1), fontBase, slot);
        if (!letter)
            return false;
        // The slots of one word touch.
        const int x = slot * static_cast<int>(n) + slot / 2;
        // Integer halves keep the slot centres on whole points: with a slot of 41, letter 2 sits
        // at x = 82 + 20 = 102.
        letter->setPosition(static_cast<float>(x), static_cast<float>(slot / 2));
        addChild(letter);
        letters_.push_back(letter);
    }
    setContentSize(
        engine::Size(static_cast<float>(static_cast<int>(word.size()) * slot), static_cast<float>(slot)));
    setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    return true;
}

std::string HintString::getString(std::size_t i) const {
    const HintLetter* letter = getL(i);
    return letter ? letter->getString() : std::string();
}

void HintString::setString(std::size_t i) {
    if (HintLetter* letter = getL(i))
        letter->setString();
}

HintLetter* HintString::getL(std::size_t i) const {
    return i < letters_.size() ? letters_[i] : nullptr;
}

void HintString::destroy() {
    for (HintLetter* letter : letters_) {
        letter->destroy();
        removeChild(letter);
    }
    letters_.clear();
}
