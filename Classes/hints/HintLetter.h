#pragma once

#include "engine/scene/DrawNode.h"

#include <string>

namespace engine {
class ClippingNode;
class Label;
class Sprite;
} // namespace engine

// One letter slot of the hint panel: a white overlay while hidden; once revealed, a small green tile
// with the white letter drops into it and the slot pulses.
//
// Content size slot x slot, anchor (0.5, 0.5). Revealed slots draw above hidden ones (z-order 20), so
// the pulse is never covered by a neighbour.
class HintLetter : public engine::DrawNode {
public:
    // A hidden slot for `letter`; its label uses font size fontBase / 100 x 80. Nothing when the
    // picture frames it needs are not loaded.
    static HintLetter* create(const std::string& letter, int fontBase, int slot);

    // The letter shown: "" while hidden.
    std::string getString() const;
    // Reveals the letter (it appears with startEnterAnimation).
    void setString();
    void startEnterAnimation(float delay);
    // Takes its parts off the slot.
    void destroy();

    const std::string& letter() const { return letter_; }
    engine::DrawNode* face() const { return face_; }
    engine::Label* label() const { return label_; }

    static constexpr int revealedZOrder = 20;

protected:
    HintLetter() = default;
    bool initOptions(const std::string& letter, int fontBase, int slot);

private:
    std::string letter_;
    int slot_ = 0;
    engine::DrawNode* face_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::ClippingNode* window_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
};
