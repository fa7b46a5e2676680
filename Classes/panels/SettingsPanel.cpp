/*
 * Slides a column of switches and buttons in over the right three quarters of the screen and
 * carries out what is pressed on it. Everything is built once, hidden; each opening reloads the
 * switches and the login caption from their sources before the slide starts. A switch stores its
 * setting at once, so closing has nothing to save, but it does tell the screen behind when the
 * text size has changed. Touches that no control takes fall to the layer, which swallows them and
 * closes the panel when they end on the uncovered left strip.
 */
#include "panels/SettingsPanel.h"

#include "bridge/Bridge.h"
#include "state/Fonts.h"
#include "state/GameSettings.h"
#include "state/Motion.h"
#include "state/Palette.h"
#include "state/Preferences.h"
#include "state/SaveData.h"
#include "state/TextSize.h"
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

// Gives up with false as soon as the layer, the back icon or a switch row cannot be made.
bool SettingsPanel::initOptions() {
    const Size visible = Director::instance().visibleSize();
    if (!initWithColor(Color4B{0, 0, 0, 0}, visible.width, visible.height))
        return false;
    // On a screen 640 wide this is 480. open() works out the same fraction again for the slide and
    // the uncovered strip, so the two must change together.
    const float panelWidth = visible.width / 4 * 3;
    setPosition(VisibleArea::getWidth(0), VisibleArea::getHeight(0));
    setContentSize(visible);

    // Covers the whole screen, not just the strip beside the panel: onTouchBegan uses its box to
    // decide which touches to swallow.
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

    backIcon_ = WidgetParts::icon("back_icon.png", "settingsBackIcon", "Close settings");
    if (!backIcon_)
        return false;
    // Mirrored about its centre, so it keeps its box.
    backIcon_->setFlippedX(true);
    const Size iconSize = backIcon_->contentSize();
    // Half the icon's size is added so that its edges, not its centre, keep the margins of 25 and
    // 20.
    backIcon_->setPosition(VisibleArea::getWidth(25) + iconSize.width / 2,
                           visible.height - VisibleArea::getHeight(20) - iconSize.height / 2);
    panel_->addChild(backIcon_);

    // The switches, one row each from the top of the designed column, the buttons at its bottom; on a
    // taller screen the column keeps its spacing, centred.
    soundToggle_ = addSwitchRow("SOUND", "soundToggle", 166);
    largeTextToggle_ = addSwitchRow("LARGE TEXT", "largeTextToggle", 266);
    reducedMotionToggle_ = addSwitchRow("REDUCED MOTION", "reducedMotionToggle", 366);
    vibrationToggle_ = addSwitchRow("VIBRATION", "vibrationToggle", 466);
    if (!soundToggle_ || !largeTextToggle_ || !reducedMotionToggle_ || !vibrationToggle_)
        return false;

    // The buttons stand 110 apart and are 100 high, which leaves 10 between them.
    contactButton_ = addButton("CONTACT US", 30, Palette::fill(Palette::facebookBlue),
                               columnBottom() + VisibleArea::getPanelHeight(20));
    contactButton_->setName("contactButton");
    facebookButton_ = addButton(connectCaption, 26, Palette::fill(Palette::facebookBlue),
                                columnBottom() + VisibleArea::getPanelHeight(130));
    facebookButton_->setName("facebookButton");
    leaderboardButton_ = addButton("LEADERBOARD", 30, Palette::fill(Palette::orange),
                                   columnBottom() + VisibleArea::getPanelHeight(240));
    leaderboardButton_->setName("leaderboardButton");
    // The tightest spot of the column, in design units: this button ends at 350 + 100 = 450 above
    // the bottom and the last switch row is centred at 960 - 466 = 494, so 44 is left for the
    // lower half of a switch, 42.
    rateButton_ = addButton("RATE US", 30, Palette::fill(Palette::orange),
                            columnBottom() + VisibleArea::getPanelHeight(350));
    rateButton_->setName("rateButton");

    takePlainPresses(backIcon_, [this] { close(); });
    takePlainPresses(soundToggle_, [this] { switchSound(); });
    takePlainPresses(largeTextToggle_, [this] { Preferences::setLargeText(flip(largeTextToggle_)); });
    takePlainPresses(reducedMotionToggle_,
                     [this] { Preferences::setReducedMotion(flip(reducedMotionToggle_)); });
    takePlainPresses(vibrationToggle_, [this] { Preferences::setVibration(flip(vibrationToggle_)); });
    takeControlPresses(facebookButton_, facebookButton_->pressWith([this] { pressFacebook(); }));
    takeControlPresses(leaderboardButton_, leaderboardButton_->pressWith([this] {
        WidgetParts::playButtonSound();
        // The leaderboard button closes the panel before it asks for the leaderboard; the other
        // three buttons leave the panel open.
        close();
        Bridge::showLeaderboard();
        Bridge::logEvent("Leaderboard");
    }));
    takeControlPresses(contactButton_, contactButton_->pressWith([] {
        Bridge::openEmail(GameSettings::getInstance()->supportEmail);
        Bridge::logEvent("Contact Us");
    }));
    takeControlPresses(rateButton_, rateButton_->pressWith([] {
        Bridge::openUrl(GameSettings::getInstance()->storePageUrl);
        Bridge::logEvent("Settings Rate Us");
    }));

    setVisible(false);
    return true;
}

ToggleOnOff* SettingsPanel::addSwitchRow(const char* caption, const char* name, float fromTop) {
    // `fromTop` counts down from the top of a column 960 high, so 166 puts the row 794 above the
    // column's bottom.
    const float y = columnBottom() + VisibleArea::getPanelHeight(960.0f - fromTop);
    // Four rows fit above the buttons with switches a little smaller than one row is high.
    const int diameter = static_cast<int>(VisibleArea::getWidth(84));
    // A little right of the sound switch's usual place, so "REDUCED MOTION" keeps clear of its switch.
    const float switchX = VisibleArea::getWidth(385);

    engine::Label* label = engine::Label::create(caption, Fonts::medium, 30);
    if (!label)
        return nullptr;
    // Anchored above its middle, so the caption sits slightly lower than the switch's centre line.
    label->setAnchorPoint({0.0f, 0.6f});
    label->setTextColor(Color4B::white());
    label->setPosition(VisibleArea::getWidth(25), y);
    // In design units the room is 385 - 42 - 35 = 308; from its start at 25 the caption may reach
    // 333, which is 10 short of the switch's left edge at 343.
    TextSize::enlarge(label, Size(switchX - diameter / 2.0f - VisibleArea::getWidth(35), 0.0f));
    panel_->addChild(label);

    ToggleOnOff* toggle = ToggleOnOff::create(diameter, true);
    toggle->setName(name);
    // The caption is a separate label, so the switch is given the same words for accessibility.
    toggle->setAccessibleLabel(caption);
    toggle->setAnchorPoint({0.5f, 0.5f});
    toggle->setPosition(switchX, y);
    toggle->setAsImage();
    panel_->addChild(toggle);
    return toggle;
}

float SettingsPanel::columnBottom() const {
    // If the column comes out 960 high on a screen of 1160, it starts at 100 and leaves 100 above
    // it. This reads the layer's own size, so the size has to be set before any row or button is
    // added.
    return (contentSize().height - VisibleArea::getPanelHeight(960.0f)) / 2.0f;
}

RoundRectButton* SettingsPanel::addButton(const char* caption, int fontSize, Color4F colour, float bottom) {
    Color4F pressed = colour;
    pressed.a = 0.9f;
    const Size size(VisibleArea::getWidth(420), VisibleArea::getPanelHeight(100));
    RoundRectButton* button = RoundRectButton::create(size, colour, pressed);
    button->setAsTextButton(caption, fontSize, Fonts::medium);
    button->setAnchorPoint({0.5f, 0.5f});
    // `bottom` is the button's lower edge while its anchor is the centre, hence the half height.
    button->setPosition(VisibleArea::getWidth(240), bottom + size.height / 2);
    // After the caption, so the gloss lies over it.
    button->enableGlossy();
    panel_->addChild(button);
    return button;
}

void SettingsPanel::open() {
    const Size visible = contentSize();
    const float panelWidth = visible.width / 4 * 3;
    // The strip the column leaves free, in the layer's coordinates: x from 0 to 160 on a screen
    // 640 wide.
    uncoveredArea_ = engine::Rect(0.0f, 0.0f, visible.width / 4, visible.height);
    soundToggle_->setValue(SaveData::getInstance()->soundOnOff.asBool());
    largeTextToggle_->setValue(Preferences::largeText());
    reducedMotionToggle_->setValue(Preferences::reducedMotion());
    vibrationToggle_->setValue(Preferences::vibration());
    // Kept for close() to compare with, so switching large text on and off again rebuilds nothing.
    largeTextWhenOpened_ = Preferences::largeText();
    facebookButton_->changeText(Bridge::isFacebookLoggedIn() ? logoutCaption : connectCaption);
    openPanel(engine::MoveTo::create(Motion::slide(0.3f), Vec2(visible.width - panelWidth, 0.0f))
                  ->eased(engine::Easing::sineOut()),
              "Settings Open");
}

void SettingsPanel::close() {
    // Labels are sized when they are made: the screen behind is built again at the new size.
    if (Preferences::largeText() != largeTextWhenOpened_ && textSizeChanged_) {
        // Brought up to date before the callback, so that another close() does not report the same
        // change twice.
        largeTextWhenOpened_ = Preferences::largeText();
        textSizeChanged_();
    }
    closePanel(engine::MoveTo::create(Motion::slide(0.2f), Vec2(contentSize().width, 0.0f))
                   ->eased(engine::Easing::sineIn()),
               "Settings Close");
}

bool SettingsPanel::onBackPressed() {
    close();
    return true;
}

void SettingsPanel::takePlainPresses(engine::Node* control, std::function<void()> released) {
    WidgetParts::Press press;
    // A plain node brings no press of its own, so its whole bounding box counts as its reach.
    press.reaches = [control](Vec2 point) { return control->boundingBox().containsPoint(point); };
    press.released = std::move(released);
    takeControlPresses(control, std::move(press));
}

void SettingsPanel::takeControlPresses(engine::Node* control, WidgetParts::Press press) {
    // Set here for each control, so a press that starts on a control and is released over the
    // uncovered strip closes the panel, just as one that starts on the layer does.
    press.releasedOff = [this](Vec2 location) { closeIfUncovered(location); };
    takePanelPresses(control, std::move(press));
}

void SettingsPanel::closeIfUncovered(Vec2 location) {
    // A location that cannot be converted closes nothing.
    const std::optional<Vec2> layerPoint = convertToNodeSpace(location);
    if (layerPoint && uncoveredArea_.containsPoint(*layerPoint))
        close();
}

bool SettingsPanel::onTouchBegan(const engine::Touch& touch) {
    // The switches and buttons, drawn over the layer, have been asked first: the rest is swallowed.
    const std::optional<Vec2> layerPoint = convertToNodeSpace(touch.location);
    if (!layerPoint || !dimLayer_->boundingBox().containsPoint(*layerPoint))
        return false;
    beginPress();
    return true;
}

void SettingsPanel::onTouchMoved(const engine::Touch&) {}

void SettingsPanel::onTouchEnded(const engine::Touch& touch) {
    if (pressCounts())
        closeIfUncovered(touch.location);
}

void SettingsPanel::switchSound() {
    SaveData* saveData = SaveData::getInstance();
    // Toggled first and read back, so the switch, the stored setting and the volume all follow one
    // value.
    soundToggle_->toggle();
    const bool on = soundToggle_->getValue();
    if (on)
        saveData->soundOnOff.asTrue();
    else
        saveData->soundOnOff.asFalse();
    engine::SoundEffects::instance().setVolume(on ? 1.0f : 0.0f);
    // After the volume change: switching off is silent, switching on is heard.
    engine::SoundEffects::instance().play("sound/toggle.wav");
}

// Returns the new state, which the caller stores; the sound has been started by then.
bool SettingsPanel::flip(ToggleOnOff* toggle) {
    toggle->toggle();
    engine::SoundEffects::instance().play("sound/toggle.wav");
    return toggle->getValue();
}

void SettingsPanel::pressFacebook() {
    WidgetParts::playButtonSound();
    if (Bridge::isFacebookLoggedIn()) {
        Bridge::logoutFromFacebook();
        // Logging out has no answer to wait for here, so the caption changes at once; after a
        // login it changes in onFacebookLoginCallback.
        facebookButton_->changeText(connectCaption);
        Bridge::logEvent("Settings FB Logout");
        return;
    }
    // Only this button waits for the login's answer; the panel and the screens behind stay usable.
    if (waitingForLogin_)
        return;
    // Set before the request, so that an answer arriving during the call would not be overwritten
    // and leave the button waiting.
    waitingForLogin_ = true;
    Bridge::loginToFacebook(this);
    Bridge::logEvent("Settings FB Connect");
}

void SettingsPanel::onFacebookLoginCallback() {
    // Cleared whatever the outcome, so that the player can try again after a failed login; the
    // caption changes only when the bridge reports a login.
    waitingForLogin_ = false;
    if (Bridge::isFacebookLoggedIn())
        facebookButton_->changeText(logoutCaption);
}
