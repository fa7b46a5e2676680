#pragma once

#include "bridge/BridgeEvent.h"
#include "rules/DailyResult.h"
#include "widgets/TouchLayer.h"
#include "widgets/WidgetParts.h"

#include <functional>
#include <string>
#include <vector>

class CircleButton;
class SaveData;
class IPuzzleSolvedPanelOwner;
class RoundRectButton;
class StatCircleButton;
namespace engine {
class Label;
class Sprite;
} // namespace engine

// The overlay after every solved puzzle: shows the XP and the hints the game scene has credited, pops
// in a heading and a message, and offers "CONTINUE" (or, on every tenth level, "SHARE", and on a
// rate-us level "RATE US 5 STARS", each beside a close button; after the daily board its time, hints
// and streak with "SHARE", which hands the share line to the platform). Under the heading it names what
// was solved. Dismissed, it asks its parent, an IPuzzleSolvedPanelOwner (the game scene), for the next
// level or, on a custom or daily board, to leave.
class PuzzleSolvedPanel : public TouchLayer, public BridgeEvent {
public:
    // The hints the puzzle just solved earns: its level's band in level play (the stored level index
    // already counts it), the board's columns on a hard custom board, none on an easy one. The game
    // scene credits them in the same store write as the puzzle's other rewards, so that a game cut
    // short before the panel opens has them all or none.
    static int hintsEarned(SaveData& saveData);

    static PuzzleSolvedPanel* create();

    // Shows the panel for the puzzle just solved; `xp` is what the game scene credited for it.
    void open(int xp);
    // Closes the panel; the argument is not used.
    void scheduleCallback(float unused);
    // Closes the panel, as its close button or CONTINUE does, unless a share waits for the platform
    // (the touch gate is shut): its answer closes the panel.
    bool onBackPressed() override;

    void onFacebookLoginCallback() override;
    void onFbShare(bool success) override;

protected:
    PuzzleSolvedPanel() = default;
    bool initOptions();

private:
    enum class Case { Level, RateUs, TenthLevel, EasyBoard, HardBoard, DailyBoard };

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // `widget` takes `press` while the panel takes touches and is not closing.
    void takePresses(engine::Node* widget, WidgetParts::Press press);
    // A wide button's press: its click, then `released`.
    void takeButtonPresses(RoundRectButton* button, std::function<void()> released);
    void startShare();
    // The daily board just solved, as the store and the owner have it, and its share line sent.
    DailyResult dailyResult(SaveData& saveData);
    void shareDailyResult();
    // Places the case's wide button and the message; returns the height the circles stand at.
    float stackAboveWordPanel(RoundRectButton* button);
    void finishClosing();
    static bool isShown(const engine::Node* widget) { return widget->scaleX() != 0.0f; }
    // Grows `circle` into place from 100 points below it, showing "+" and `amount`.
    void popInCircle(StatCircleButton* circle, engine::Vec2 place, int amount);
    IPuzzleSolvedPanelOwner* owner() const;
    // Every widget that open() pops in from scale 0.
    std::vector<engine::Node*> poppedWidgets() const;

    engine::ColorLayer* dimLayer_ = nullptr;
    StatCircleButton* xpCircle_ = nullptr;
    StatCircleButton* hintCircle_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    engine::Sprite* starSprite_ = nullptr;
    RoundRectButton* shareButton_ = nullptr;
    RoundRectButton* continueButton_ = nullptr;
    RoundRectButton* rateButton_ = nullptr;
    CircleButton* closeButton_ = nullptr;

    // Set from the first press that closes the panel until it is hidden: later presses are ignored, so
    // the next level is dealt once.
    bool closing_ = false;
};
