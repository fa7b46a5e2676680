/*
 * Puts a three-way question on a popup frame and passes the choice to the parent scene. The label
 * and buttons are built once; each opening then reads the hint count again and picks the wording
 * and the state of the end button to suit. A press closes the panel, calls the parent and logs its
 * event, in that order. Neither the hints nor the saved board are changed here.
 */
#include "panels/ResumeCustomGamePanel.h"

#include "bridge/Bridge.h"
#include "panels/ResumeCustomGameHost.h"
#include "rules/Economy.h"
#include "state/Fonts.h"
#include "state/Palette.h"
#include "state/SaveData.h"
#include "state/TextSize.h"
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"

#include "engine/core/Log.h"
#include "engine/scene/Label.h"

using engine::Color4F;
using engine::Size;
using engine::Vec2;

namespace {

const char* const question = "Do you want to play\nunfinished game?";
const char* const questionWithoutHints =
    "Do you want to play\nunfinished game?\n(You don't have enough\nhints to end game)";
constexpr float messageFontSize = 28.0f;

} // namespace

ResumeCustomGamePanel* ResumeCustomGamePanel::create() {
    return engine::initOrRelease(new ResumeCustomGamePanel(), &ResumeCustomGamePanel::initOptions);
}

bool ResumeCustomGamePanel::initOptions() {
    const float width = VisibleArea::getWidth(500);
    const float height = VisibleArea::getPanelHeight(550);
    if (!initFrame(Size(width, height)))
        return false;

    messageLabel_ = engine::Label::create(question, Fonts::book, messageFontSize, Size(),
                                          engine::HorizontalAlignment::Center);
    if (!messageLabel_)
        return false;
    messageLabel_->setName("resumeMessage");
    messageLabel_->setAnchorPoint({0.5f, 0.5f});
    messageLabel_->setTextColor(engine::Color4B::black());
    // Under the top edge of the dialog picture, which is the panel less its margin.
    messageLabel_->setPosition(width / 2,
                               height - VisibleArea::getPanelHeight(15) - VisibleArea::getPanelHeight(80));
    panel_->addChild(messageLabel_);

    resumeButton_ = addMenuButton(0, Palette::fill(Palette::green), "RESUME GAME", 30, "");
    endButton_ = addMenuButton(1, Palette::fill(Palette::purple), "END GAME", 30, "(5 HINTS)");
    moreHintsButton_ = addMenuButton(2, Palette::fill(Palette::hintAmber), "GET MORE HINTS", 30, "");
    resumeButton_->setName("resumeButton");
    endButton_->setName("endButton");
    moreHintsButton_->setName("moreHintsButton");
    // The choices are the constants the host's switch tests, so a new answer needs a case there
    // too.
    takeButtonPresses(resumeButton_, [this] { answer(resumeAnswer, "Resume Custom Board Resume"); });
    takeButtonPresses(endButton_, [this] { answer(endAnswer, "Resume Custom Board End"); });
    takeButtonPresses(moreHintsButton_, [this] { answer(moreHintsAnswer, "Resume Custom Board Buy"); });

    finishFrame();
    return true;
}

Size ResumeCustomGamePanel::messageRoom() const {
    // The height comes to 28 * 2.5 = 70 points, whatever the panel's own height.
    return Size(panel_->contentSize().width - VisibleArea::getWidth(60), messageFontSize * 2.5f);
}

void ResumeCustomGamePanel::open() {
    const int hints = SaveData::getInstance()->currentHintCount.asInt();
    // With a cost of 5, a player with exactly 5 hints may still end the game; one with 4 sees the
    // longer question and a disabled button.
    if (hints >= Economy::abandonCustomBoardCost) {
        endButton_->enable();
        TextSize::setText(messageLabel_, question, messageFontSize, messageRoom());
    } else {
        endButton_->disable();
        TextSize::setText(messageLabel_, questionWithoutHints, messageFontSize, messageRoom());
    }
    openFrame("Resume Custom Board Open");
}

void ResumeCustomGamePanel::answer(int choice, const std::string& event) {
    // Closed before the host runs, as the host may open another screen. The parent is looked up
    // afterwards, so closing has to leave the panel attached to it.
    close();
    // With no parent, or one that is not a host, the cast gives null: the answer is lost but the
    // event is still logged.
    if (auto* host = dynamic_cast<ResumeCustomGameHost*>(parent()))
        host->onResumeCustomGameAction(choice);
    else
        engine::Log::error("ResumeCustomGamePanel: the resume panel's parent must carry out its answer");
    Bridge::logEvent(event);
}
