#include "panels/SettingsPanel.h"

#include "bridge/Bridge.h"
#include "state/Constants.h"
#include "state/Fonts.h"
#include "state/GameSettings.h"
#include "state/Palette.h"
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"
#include "widgets/ToggleOnOff.h"
#include "widgets/WidgetParts.h"

#include "engine/action/Easing.h"
#include "engine/action/MoveTo.h"
#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Size;
using engine::Vec2;

namespace {

const char* const connectCaption = "CONNECT FACEBOOK";
const char* const logoutCaption = "LOGOUT FACEBOOK";

} // namespace

SettingsPanel* SettingsPanel::create() {
    return engine::initOrRelease(new SettingsPanel(), &SettingsPanel::initOptions);
}

bool SettingsPanel::initOptions() {
    const Size visible = Director::instance().visibleSize();
    if (!initWithColor(Color4B{0, 0, 0, 0}, visible.width, visible.height))
        return false;
    const float panelWidth = visible.width / 4 * 3;
    setPosition(VisibleArea::getWidth(0), VisibleArea::getHeight(0));
    setContentSize(visible);

    dimLayer_ = engine::ColorLayer::create(Color4B{0, 0, 0, 0}, visible.width, visible.height);
    dimLayer_->setPosition(0.0f, 0.0f);
    addChild(dimLayer_);

    panel_ = engine::ColorLayer::create(Palette::plum, panelWidth, visible.height);
    panel_->setName("settingsPanel");
    panel_->setLayoutFrame(engine::Node::LayoutFrame::Box);
    panel_->setAnchorPoint({1.0f, 0.0f});
    // Just off the right edge until it slides in.
    panel_->setPosition(visible.width, 0.0f);
    addChild(panel_);

    backIcon_ = engine::Sprite::createWithFrame("back_icon.png");
    if (!backIcon_)
        return false;
    backIcon_->setName("settingsBackIcon");
    backIcon_->setLayoutFrame(engine::Node::LayoutFrame::Box);
    backIcon_->setFlippedX(true);
    const Size iconSize = backIcon_->contentSize();
    backIcon_->setPosition(VisibleArea::getWidth(25) + iconSize.width / 2,
                           visible.height - VisibleArea::getHeight(20) - iconSize.height / 2);
    panel_->addChild(backIcon_);

    engine::Label* soundLabel = engine::Label::create("SOUND", Fonts::medium, 30);
    if (!soundLabel)
        return false;
    soundLabel->setAnchorPoint({0.0f, 0.6f});
    soundLabel->setTextColor(Color4B::white());
    soundLabel->setPosition(VisibleArea::getWidth(25), visible.height - VisibleArea::getHeight(166));
    panel_->addChild(soundLabel);

    soundToggle_ = ToggleOnOff::create(static_cast<int>(VisibleArea::getWidth(100)), true);
    soundToggle_->setName("soundToggle");
    soundToggle_->setAnchorPoint({0.5f, 0.5f});
    soundToggle_->setPosition(VisibleArea::getWidth(365), visible.height - VisibleArea::getHeight(166));
    soundToggle_->setAsImage();
    panel_->addChild(soundToggle_);

    contactButton_ =
        addButton("CONTACT US", 30, Palette::fill(Palette::facebookBlue), VisibleArea::getHeight(20));
    contactButton_->setName("contactButton");
    facebookButton_ =
        addButton(connectCaption, 26, Palette::fill(Palette::facebookBlue), VisibleArea::getHeight(130));
    facebookButton_->setName("facebookButton");
    leaderboardButton_ =
        addButton("LEADERBOARD", 30, Palette::fill(Palette::orange), VisibleArea::getHeight(240));
    leaderboardButton_->setName("leaderboardButton");
    rateButton_ = addButton("RATE US", 30, Palette::fill(Palette::orange), VisibleArea::getHeight(350));
    rateButton_->setName("rateButton");

    setVisible(false);
    return true;
}

RoundRectButton* SettingsPanel::addButton(const char* caption, int fontSize, Color4F colour, float bottom) {
    Color4F pressed = colour;
    pressed.a = 0.9f;
    const Size size(VisibleArea::getWidth(420), VisibleArea::getHeight(100));
    RoundRectButton* button = RoundRectButton::create(size, colour, pressed);
    button->setAsTextButton(caption, fontSize, Fonts::medium);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(VisibleArea::getWidth(240), bottom + size.height / 2);
    // After the caption, so the gloss lies over it.
    button->enableGlossy();
    panel_->addChild(button);
    return button;
}

void SettingsPanel::open() {
    const Size visible = contentSize();
    const float panelWidth = visible.width / 4 * 3;
    uncoveredArea_ = engine::Rect(0.0f, 0.0f, visible.width / 4, visible.height);
    soundToggle_->setValue(Constants::getInstance()->soundOnOff.asBool());
    facebookButton_->changeText(Bridge::isFacebookLoggedIn() ? logoutCaption : connectCaption);
    openPanel(engine::MoveTo::create(0.3f, Vec2(visible.width - panelWidth, 0.0f))
                  ->eased(engine::Easing::sineOut()),
              "Settings Open");
}

void SettingsPanel::close() {
    closePanel(engine::MoveTo::create(0.2f, Vec2(contentSize().width, 0.0f))->eased(engine::Easing::sineIn()),
               "Settings Close");
}

bool SettingsPanel::onBackPressed() {
    close();
    return true;
}

void SettingsPanel::onExit() {
    if (waitingForLogin_) {
        waitingForLogin_ = false;
        Constants::getInstance()->inputEnabled = true;
    }
    OverlayPanel::onExit();
}

bool SettingsPanel::onTouchBegan(const engine::Touch& touch) {
    const std::optional<Vec2> layerPoint = convertToNodeSpace(touch.location);
    if (!layerPoint || !dimLayer_->boundingBox().containsPoint(*layerPoint))
        return false;
    const std::optional<Vec2> panelPoint = panel_->convertToNodeSpace(touch.location);
    if (!beginPress() || !panelPoint)
        return true;
    for (RoundRectButton* button : {facebookButton_, leaderboardButton_, contactButton_, rateButton_}) {
        if (button->boundingBox().containsPoint(*panelPoint))
            button->touchBegan();
    }
    return true;
}

void SettingsPanel::onTouchMoved(const engine::Touch& touch) {
    const std::optional<Vec2> panelPoint = panel_->convertToNodeSpace(touch.location);
    if (!pressCounts() || !panelPoint)
        return;
    for (RoundRectButton* button : {facebookButton_, leaderboardButton_, contactButton_, rateButton_}) {
        if (!button->boundingBox().containsPoint(*panelPoint))
            button->touchEnded();
    }
}

void SettingsPanel::onTouchEnded(const engine::Touch& touch) {
    const std::optional<Vec2> layerPoint = convertToNodeSpace(touch.location);
    const std::optional<Vec2> panelPoint = panel_->convertToNodeSpace(touch.location);
    if (!pressCounts() || !layerPoint || !panelPoint)
        return;
    if (uncoveredArea_.containsPoint(*layerPoint)) {
        close();
        return;
    }
    if (soundToggle_->boundingBox().containsPoint(*panelPoint))
        switchSound();
    if (facebookButton_->boundingBox().containsPoint(*panelPoint))
        pressFacebook();
    if (leaderboardButton_->boundingBox().containsPoint(*panelPoint)) {
        WidgetParts::playButtonSound();
        leaderboardButton_->touchEnded();
        close();
        Bridge::showLeaderboard();
        Bridge::logEvent("Leaderboard");
    }
    if (contactButton_->boundingBox().containsPoint(*panelPoint)) {
        contactButton_->touchEnded();
        Bridge::openEmail(GameSettings::getInstance()->supportEmail);
        Bridge::logEvent("Contact Us");
    }
    if (rateButton_->boundingBox().containsPoint(*panelPoint)) {
        rateButton_->touchEnded();
        Bridge::openUrl(GameSettings::getInstance()->storePageUrl);
        Bridge::logEvent("Settings Rate Us");
    }
    if (backIcon_->boundingBox().containsPoint(*panelPoint))
        close();
}

void SettingsPanel::switchSound() {
    Constants* constants = Constants::getInstance();
    soundToggle_->toggle();
    const bool on = soundToggle_->getValue();
    if (on)
        constants->soundOnOff.asTrue();
    else
        constants->soundOnOff.asFalse();
    engine::SoundEffects::instance().setVolume(on ? 1.0f : 0.0f);
    // After the volume change: switching off is silent, switching on is heard.
    engine::SoundEffects::instance().play("sound/toggle.wav");
}

void SettingsPanel::pressFacebook() {
    WidgetParts::playButtonSound();
    facebookButton_->touchEnded();
    if (Bridge::isFacebookLoggedIn()) {
        Bridge::logoutFromFacebook();
        facebookButton_->changeText(connectCaption);
        Bridge::logEvent("Settings FB Logout");
        return;
    }
    // The panel stays usable while the login is out; the screens behind it wait for the answer.
    waitingForLogin_ = true;
    Constants::getInstance()->inputEnabled = false;
    Bridge::loginToFacebook(this);
    Bridge::logEvent("Settings FB Connect");
}

void SettingsPanel::onFacebookLoginCallback() {
    if (waitingForLogin_) {
        waitingForLogin_ = false;
        Constants::getInstance()->inputEnabled = true;
    }
    if (Bridge::isFacebookLoggedIn())
        facebookButton_->changeText(logoutCaption);
}
