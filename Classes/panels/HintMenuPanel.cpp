#include "panels/HintMenuPanel.h"

#include "bridge/Bridge.h"
#include "panels/IHintMenuPanelOwner.h"
#include "state/Constants.h"
#include "state/Fonts.h"
#include "state/Palette.h"
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreBatch.h"
#include "engine/scene/Label.h"

#include <string>

using engine::Color4F;
using engine::Size;
using engine::Vec2;

HintMenuPanel* HintMenuPanel::create() {
    return engine::initOrRelease(new HintMenuPanel(), &HintMenuPanel::initOptions);
}

bool HintMenuPanel::initOptions() {
    const float width = VisibleArea::getWidth(500);
    const float height = VisibleArea::getHeight(550);
    if (!initFrame(Size(width, height)))
        return false;

    Constants* constants = Constants::getInstance();
    hintCircle = StatCircleButton::create(static_cast<int>(VisibleArea::getWidth(190)),
                                          Palette::fill(Palette::hintAmber), Color4F{0.0f, 0.0f, 0.0f, 1.0f});
    hintCircle->setName("hintCircle");
    hintCircle->setPosition(VisibleArea::getWidth(250), height);
    hintCircle->setTitle("HINTS");
    hintCircle->setValue(std::to_string(constants->currentHintCount.asInt()));
    hintCircle->disableOpacity();
    panel->addChild(hintCircle);

    messageLabel =
        engine::Label::create("Use hints", Fonts::light, 28, Size(), engine::HorizontalAlignment::Center);
    if (!messageLabel)
        return false;
    messageLabel->setName("messageLabel");
    messageLabel->setAnchorPoint({0.5f, 0.5f});
    messageLabel->setTextColor(engine::Color4B::black());
    messageLabel->setPosition(width / 2,
                              height - hintCircle->boundingBox().size.height + VisibleArea::getHeight(40));
    panel->addChild(messageLabel);

    revealButton = addMenuButton(0, Palette::fill(Palette::green), "REVEAL A LETTER", 28, "(1 HINT)");
    directionButton = addMenuButton(1, Palette::fill(Palette::green), "SHOW DIRECTION", 28, "(7 HINTS)");
    moreHintsButton = addMenuButton(2, Palette::fill(Palette::hintAmber), "GET MORE HINTS", 30, "");
    revealButton->setName("revealButton");
    directionButton->setName("directionButton");
    moreHintsButton->setName("moreHintsButton");
    finishFrame();
    return true;
}

void HintMenuPanel::open() {
    const int hints = Constants::getInstance()->currentHintCount.asInt();
    hintCircle->setValue(std::to_string(hints));

    if (hints < letterHintCost) {
        revealButton->disable();
        directionButton->disable();
        messageLabel->setString("You don't have enough hints!\nGet more hints.");
    } else if (hints < directionHintCost) {
        revealButton->enable();
        directionButton->disable();
        messageLabel->setString("You don't have enough hints\nto use direction hint.");
    } else {
        revealButton->enable();
        directionButton->enable();
        messageLabel->setString("Here some help to solve\nthe puzzle!");
    }
    IHintMenuPanelOwner* scene = owner();
    if (!scene || !scene->canUseShowLetterHint())
        revealButton->disable();

    openFrame("Hint Slider Open");
}

std::vector<RoundRectButton*> HintMenuPanel::pressableButtons() const {
    return {revealButton, directionButton, moreHintsButton};
}

bool HintMenuPanel::onPanelTouchEnded(Vec2 panelPoint) {
    IHintMenuPanelOwner* scene = owner();
    if (!revealButton->disabled && revealButton->boundingBox().containsPoint(panelPoint)) {
        revealButton->touchEnded();
        // The hint paid for and the letter it shows are stored together.
        engine::StoreBatch batch;
        if (scene && payHints(letterHintCost)) {
            close();
            scene->showLetterHint();
            Bridge::logEvent("Hint Slider Reveal Hint");
        }
        return true;
    }
    if (!directionButton->disabled && directionButton->boundingBox().containsPoint(panelPoint)) {
        directionButton->touchEnded();
        // The first level teaches tracing; its direction hint would give the tutorial's answer away.
        if (scene && Constants::getInstance()->currentLevelIndex.asInt() != 0 &&
            payHints(directionHintCost)) {
            close();
            scene->showDirectionHint();
            Bridge::logEvent("Hint Slider Full Hint");
        }
        return true;
    }
    if (moreHintsButton->boundingBox().containsPoint(panelPoint)) {
        moreHintsButton->touchEnded();
        close();
        if (scene)
            scene->openStore();
        Bridge::logEvent("Hint Slider Buy");
        return true;
    }
    return false;
}

bool HintMenuPanel::payHints(int cost) {
    Constants* constants = Constants::getInstance();
    // Read afresh: the count may have changed since the menu opened.
    const int hints = constants->currentHintCount.asInt();
    if (hints < cost)
        return false;
    constants->currentHintCount.asInt(hints - cost);
    hintCircle->setValue(std::to_string(hints - cost));
    return true;
}

IHintMenuPanelOwner* HintMenuPanel::owner() const {
    auto* owner = dynamic_cast<IHintMenuPanelOwner*>(parent());
    if (!owner)
        engine::Log::error(
            "HintMenuPanel: the hint menu's parent must carry out its hints (IHintMenuPanelOwner)");
    return owner;
}
