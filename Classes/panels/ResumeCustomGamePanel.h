#pragma once

#include "panels/PopupPanel.h"

namespace engine {
class Label;
}

// The question when the player picks custom boards while one is unfinished: play it on, end it for 5
// hints and set up a new one, or get more hints. The panel only asks; its parent scene carries out the
// answer (see ResumeCustomGameHost).
class ResumeCustomGamePanel : public PopupPanel {
public:
    // The answers passed to the owner.
    static constexpr int resumeAnswer = 1;
    static constexpr int endAnswer = 0;
    static constexpr int moreHintsAnswer = -1;

    static ResumeCustomGamePanel* create();

    // Enables "END GAME" only when the player can pay for it, sets the question to match, then opens.
    void open() override;

protected:
    ResumeCustomGamePanel() = default;
    bool initOptions();

    std::string closeEvent() const override { return "Resume Custom Board Close"; }

private:
    // Where the question may grow with large text: two lines of the usual size across the panel.
    engine::Size messageRoom() const;
    // Closes the panel and hands `choice` to the owner.
    void answer(int choice, const std::string& event);

    RoundRectButton* resumeButton_ = nullptr;
    RoundRectButton* endButton_ = nullptr;
    RoundRectButton* moreHintsButton_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
};
