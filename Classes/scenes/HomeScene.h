#pragma once

#include "hints/IHint.h"
#include "panels/ResumeCustomGameHost.h"
#include "scenes/FullScreenLayer.h"

class ResumeCustomGamePanel;
class RoundRectButton;
class SettingsPanel;
class StatCircleButton;
class StorePanel;
namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The hub the splash screen leads to and every back action returns to: the title, the level to play,
// the hints owned and the XP earned in three bobbing circles, "PLAY LEVEL" and "CUSTOM BOARD", "DAILY"
// between the store and settings icons in the bottom corners.
class HomeScene : public FullScreenLayer, public IHint, public ResumeCustomGameHost {
public:
    static engine::Scene* createScene();
    static HomeScene* create();

    // The entry animations; run every time the scene enters the stage.
    void onEnterAnimiation();
    // Shows the stored hint count (after the store changed it).
    void updateHint() override;

    void onEnter() override;

protected:
    HomeScene() = default;
    bool init();

private:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // What PLAY LEVEL, CUSTOM BOARD and DAILY do when pressed.
    void playLevel();
    void playCustomBoard();
    void playDaily();
    bool canRemake() const override { return true; }
    // A new home scene, with the panel that was open open again.
    engine::Scene* remake() override;
    // Shrinks the title where the stat circles would reach into it.
    void fitTitleAboveCircles();
    void openSettings();
    void openStore() override;
    void openResumeCustomGame() override;
    void playSavedCustomBoard() override;
    void openCustomBoardSetup() override;

    RoundRectButton* playLevelButton_ = nullptr;
    RoundRectButton* customBoardButton_ = nullptr;
    RoundRectButton* dailyButton_ = nullptr;
    engine::Sprite* titleSprite_ = nullptr;
    engine::Sprite* storeIcon_ = nullptr;
    engine::Sprite* settingsIcon_ = nullptr;
    StatCircleButton* levelCircle_ = nullptr;
    StatCircleButton* xpCircle_ = nullptr;
    StatCircleButton* hintCircle_ = nullptr;
    SettingsPanel* settingsPanel_ = nullptr;
    StorePanel* storePanel_ = nullptr;
    ResumeCustomGamePanel* resumeCustomGamePanel_ = nullptr;
};
