/*
 * Offers the player ways to spend stored hints or get more. open() reads the count from SaveData
 * and sets the buttons and message to match; a press then goes to revealLetter(), showDirection()
 * or openStore(). The menu does not carry out a hint itself: it takes the payment, closes and
 * calls its parent through IHintMenuPanelOwner. The buttons show the state at opening time, so
 * payHints() checks the count again.
 */
#include "panels/HintMenuPanel.h"

#include "bridge/Bridge.h"
#include "panels/IHintMenuPanelOwner.h"
#include "rules/Economy.h"
#include "state/Fonts.h"
#include "state/Palette.h"
#include "state/SaveData.h"
#include "state/TextSize.h"
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreBatch.h"
#include "engine/scene/Label.h"

#include <string>

namespace {

constexpr float messageFontSize = 28.0f;

} // namespace

using engine::Color4F;
using engine::Size;
using engine::Vec2;

HintMenuPanel* HintMenuPanel::create() {
    return engine::initOrRelease(new HintMenuPanel(), &HintMenuPanel::initOptions);
}

bool HintMenuPanel::initOptions() {
    const float width = VisibleArea::getWidth(500);
    const float height = VisibleArea::getPanelHeight(550);
    if (!initFrame(Size(width, height)))
        return false;

    SaveData* saveData = SaveData::getInstance();
    hintCircle_ =
        StatCircleButton::create(static_cast<int>(VisibleArea::getWidth(190)),
                                 Palette::fill(Palette::hintAmber), Color4F{0.0f, 0.0f, 0.0f, 1.0f});
    hintCircle_->setName("hintCircle");
    // 250 is half of the panel's 500, which puts the circle on the middle line.
    hintCircle_->setPosition(VisibleArea::getWidth(250), height);
    hintCircle_->setTitle("HINTS");
    hintCircle_->setValue(std::to_string(saveData->currentHintCount.asInt()));
    hintCircle_->disableOpacity();
    panel_->addChild(hintCircle_);

    messageLabel_ = engine::Label::create("Use hints", Fonts::light, messageFontSize, Size(),
                                          engine::HorizontalAlignment::Center);
    if (!messageLabel_)
        return false;
    messageLabel_->setName("messageLabel");
    messageLabel_->setAnchorPoint({0.5f, 0.5f});
    messageLabel_->setTextColor(engine::Color4B::black());
    // The height is taken from the circle's box, so the circle must exist before the label is
    // placed.
    messageLabel_->setPosition(width / 2, height - hintCircle_->boundingBox().size.height +
                                              VisibleArea::getPanelHeight(40));
    panel_->addChild(messageLabel_);

    // The costs in these captions are plain text, while open() and the payments use the Economy
    // constants, so a new cost has to be changed in both places.
    revealButton_ = addMenuButton(0, Palette::fill(Palette::green), "REVEAL A LETTER", 28, "(1 HINT)");
    directionButton_ = addMenuButton(1, Palette::fill(Palette::green), "SHOW DIRECTION", 28, "(7 HINTS)");
    moreHintsButton_ = addMenuButton(2, Palette::fill(Palette::hintAmber), "GET MORE HINTS", 30, "");
    revealButton_->setName("revealButton");
    directionButton_->setName("directionButton");
    moreHintsButton_->setName("moreHintsButton");
    // The handlers capture this, so they must not be called after the menu is gone.
    takeButtonPresses(revealButton_, [this] { revealLetter(); });
    takeButtonPresses(directionButton_, [this] { showDirection(); });
    takeButtonPresses(moreHintsButton_, [this] { openStore(); });
    finishFrame();
    return true;
}

void HintMenuPanel::showMessage(const std::string& text) {
    // Between the hint circle and the buttons there is room for two lines of the usual size.
    const float width = panel_->contentSize().width;
    // The box is 28 x 2.5 = 70 high, which leaves some room around two lines of 28.
    TextSize::setText(messageLabel_, text, messageFontSize,
                      Size(width - VisibleArea::getWidth(60), messageFontSize * 2.5f));
}

void HintMenuPanel::open() {
    const int hints = SaveData::getInstance()->currentHintCount.asInt();
    hintCircle_->setValue(std::to_string(hints));

    // The tests run from the lower cost to the higher one. With costs of 1 and 7, as in the
    // captions, 0 hints disable both buttons, 1 to 6 allow a letter, and 7 or more allow both.
    // Each branch sets both buttons, so nothing carries over from the previous opening.
    if (hints < Economy::letterHintCost) {
        revealButton_->disable();
        directionButton_->disable();
        showMessage("You don't have enough hints!\nGet more hints.");
    } else if (hints < Economy::directionHintCost) {
        revealButton_->enable();
        directionButton_->disable();
        showMessage("You don't have enough hints\nto use direction hint.");
    } else {
        revealButton_->enable();
        directionButton_->enable();
        showMessage("Here some help to solve\nthe puzzle!");
    }
    // Comes after the branches because they may enable the button again. The scene can rule out a
    // letter hint however many hints are stored, and a missing owner does the same.
    IHintMenuPanelOwner* scene = owner();
    if (!scene || !scene->canUseShowLetterHint())
        revealButton_->disable();

    openFrame("Hint Slider Open");
}

void HintMenuPanel::revealLetter() {
    IHintMenuPanelOwner* scene = owner();
    // The hint paid for and the letter it shows are stored together.
    engine::StoreBatch batch;
    // The owner is tested first, so no hint is taken when nobody can show the letter. The batch
    // lives to the end of the method and so spans both the payment and the reveal.
    if (scene && payHints(Economy::letterHintCost)) {
        close();
        scene->showLetterHint();
        Bridge::logEvent("Hint Slider Reveal Hint");
    }
}

// payHints() stands last in the condition because it changes the count: a missing owner or the
// first level stops the test before anything is paid.
void HintMenuPanel::showDirection() {
    IHintMenuPanelOwner* scene = owner();
    // The first level teaches tracing; its direction hint would give the tutorial's answer away.
    if (scene && SaveData::getInstance()->currentLevelIndex.asInt() != 0 &&
        payHints(Economy::directionHintCost)) {
        close();
        scene->showDirectionHint();
        Bridge::logEvent("Hint Slider Full Hint");
    }
}

void HintMenuPanel::openStore() {
    // Looked up before close(), so the result does not depend on what closing does to the menu's
    // place in the scene. Without an owner the menu still closes and the event is logged.
    IHintMenuPanelOwner* scene = owner();
    close();
    if (scene)
        scene->openStore();
    Bridge::logEvent("Hint Slider Buy");
}

// Either takes the full cost or changes nothing and returns false. With 9 hints and a cost of 7, 2
// are stored and shown; the test before the subtraction keeps the count from going below zero.
bool HintMenuPanel::payHints(int cost) {
    SaveData* saveData = SaveData::getInstance();
    // Read afresh: the count may have changed since the menu opened.
    const int hints = saveData->currentHintCount.asInt();
    if (hints < cost)
        return false;
    saveData->currentHintCount.asInt(hints - cost);
    hintCircle_->setValue(std::to_string(hints - cost));
    return true;
}

// The cast is checked at run time and gives null both for a parent of another kind and for no
// parent, so callers test the result before using it. It keeps the menu independent of the scene's
// class.
IHintMenuPanelOwner* HintMenuPanel::owner() const {
    auto* owner = dynamic_cast<IHintMenuPanelOwner*>(parent());
    if (!owner)
        engine::Log::error(
            "HintMenuPanel: the hint menu's parent must carry out its hints (IHintMenuPanelOwner)");
    return owner;
}
