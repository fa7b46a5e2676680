#pragma once

#include "BridgeEvent.h"

#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ColorLayer.h"

class RoundRectButton;
class ToggleOnOff;
namespace engine {
class Sprite;
}

// The home scene's settings: a dark side panel that slides in from the right over three quarters of
// the screen, with the sound switch and the Facebook, leaderboard, contact and rate-us buttons. It
// closes by its back arrow, by a tap on the uncovered left quarter, and before showing the leaderboard.
class SettingsSlider : public engine::ColorLayer, public BridgeEvent {
public:
    static SettingsSlider* create();

    void open();
    void close();

    // Open and not closing.
    bool isOpen() const { return touchListener && !closing; }

    void onFacebookLoginCallback() override;

    void onExit() override;

protected:
    SettingsSlider() = default;
    bool initOptions();

private:
    RoundRectButton* addButton(const char* caption, int fontSize, engine::Color4F colour, float bottom);
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void switchSound();
    void pressFacebook();
    void finishClosing();
    void stopListening();

    engine::RefPtr<engine::TouchListener> touchListener;
    engine::ColorLayer* dimLayer = nullptr;
    engine::ColorLayer* panel = nullptr;
    ToggleOnOff* soundToggle = nullptr;
    RoundRectButton* facebookButton = nullptr;
    RoundRectButton* leaderboardButton = nullptr;
    RoundRectButton* contactButton = nullptr;
    RoundRectButton* rateButton = nullptr;
    engine::Sprite* backIcon = nullptr;

    // The part of the screen the panel leaves uncovered; a tap there closes it.
    engine::Rect uncoveredArea;
    bool closing = false;
    // A login started here is out: the touch gate stays closed until it is answered.
    bool waitingForLogin = false;
};
