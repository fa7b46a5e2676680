#pragma once

#include "panels/PopupPanel.h"

class IHintMenuPanelOwner;
class StatCircleButton;
namespace engine {
class Label;
}

// The hint menu of the game scene: shows the hint count and sells two hints for hints, a revealed
// letter (1) and the direction of a hidden word (7), or leads to the store. The cost is taken here; the
// menu's parent, which must be an IHintMenuPanelOwner, shows the hint.
class HintMenuPanel : public PopupPanel {
public:
    static HintMenuPanel* create();

    // Refreshes the count, which hints can be afforded and the advice, then springs the menu open.
    void open() override;

protected:
    HintMenuPanel() = default;
    bool initOptions();

    std::string closeEvent() const override { return "Hint Slider Close"; }

private:
    // Shows `text` under the hint circle, at the large size where it fits.
    void showMessage(const std::string& text);
    IHintMenuPanelOwner* owner() const;
    // Takes `cost` hints from the stored count; false (and nothing taken) when there are fewer.
    bool payHints(int cost);
    // What the three buttons do when pressed: each pays for its hint first, and closes the menu.
    void revealLetter();
    void showDirection();
    void openStore();

    StatCircleButton* hintCircle_ = nullptr;
    RoundRectButton* revealButton_ = nullptr;
    RoundRectButton* directionButton_ = nullptr;
    RoundRectButton* moreHintsButton_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
};
