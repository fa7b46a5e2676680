#pragma once

#include "bridge/BridgeEvent.h"
#include "panels/OverlayPanel.h"

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <functional>
#include <utility>

class RoundRectButton;
class ToggleOnOff;
namespace engine {
class Sprite;
}

// The home scene's settings: a dark side panel that slides in from the right over three quarters of
// the screen, with the sound, large text, reduced motion and vibration switches and the Facebook,
// leaderboard, contact and rate-us buttons. It closes by its back arrow, by a tap on the uncovered left
// quarter, and before showing the leaderboard.
class SettingsPanel : public OverlayPanel, public BridgeEvent {
public:
    static SettingsPanel* create();

    void open() override;
    void close();
    // Closes the panel, as a tap beside it does.
    bool onBackPressed() override;
    // Called when the panel closes after large text was switched.
    void setTextSizeChangedHandler(std::function<void()> handler) { textSizeChanged_ = std::move(handler); }

    void onFacebookLoginCallback() override;

protected:
    SettingsPanel() = default;
    bool initOptions();

private:
    // A caption on the left and a switch on the right, `fromTop` design points below the top.
    ToggleOnOff* addSwitchRow(const char* caption, const char* name, float fromTop);
    // Where the designed 960-point column of switches and buttons starts, centred on the panel.
    float columnBottom() const;
    RoundRectButton* addButton(const char* caption, int fontSize, engine::Color4F colour, float bottom);
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // `control` takes `press` while the panel is open; a press on it that comes up on the uncovered
    // quarter still closes the panel, as one begun there does.
    void takeControlPresses(engine::Node* control, WidgetParts::Press press);
    // A press on `control`'s bounding box, with no look of its own (the switches, the back arrow), that
    // calls `released` when it comes up on it.
    void takePlainPresses(engine::Node* control, std::function<void()> released);
    void closeIfUncovered(engine::Vec2 location);
    void switchSound();
    // Toggles a preference's switch with its click; the new value.
    static bool flip(ToggleOnOff* toggle);
    void pressFacebook();

    ToggleOnOff* soundToggle_ = nullptr;
    ToggleOnOff* largeTextToggle_ = nullptr;
    ToggleOnOff* reducedMotionToggle_ = nullptr;
    ToggleOnOff* vibrationToggle_ = nullptr;
    RoundRectButton* facebookButton_ = nullptr;
    RoundRectButton* leaderboardButton_ = nullptr;
    RoundRectButton* contactButton_ = nullptr;
    RoundRectButton* rateButton_ = nullptr;
    engine::Sprite* backIcon_ = nullptr;

    // The part of the screen the panel leaves uncovered; a tap there closes it.
    engine::Rect uncoveredArea_;
    bool largeTextWhenOpened_ = false;
    std::function<void()> textSizeChanged_;
    // A login started here is out: the Facebook button waits for its answer.
    bool waitingForLogin_ = false;
};
