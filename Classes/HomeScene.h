#pragma once

#include "IHint.h"

#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"

class RoundRectButton;
class StatCircleButton;
namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The hub the splash screen leads to and every back action returns to: the title, the level to play,
// the hints owned and the XP earned in three bobbing circles, "PLAY LEVEL" and "CUSTOM BOARD", and the
// store and settings icons in the bottom corners.
class HomeScene : public engine::Layer, public IHint {
public:
    static engine::Scene* createScene();
    static HomeScene* create();

    // The entry animations; run every time the scene enters the stage.
    void onEnterAnimiation();
    // The resume panel's answer: 1 resumes the unfinished custom board, 0 ends it for 5 hints and sets up
    // a new one, -1 opens the store.
    void onResumeCustomGameAction(int choice);
    // Shows the stored hint count (after the store changed it).
    void updateHint() override;

    void onEnter() override;
    void onExit() override;

protected:
    HomeScene() = default;
    bool init();

private:
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    bool iconTouched(const engine::Sprite* icon, engine::Vec2 location) const;

    // The corner icons and "CUSTOM BOARD" lead to screens that come with custom boards and the store.
    void openSettings();
    void openStore();
    void openResumeCustomGame();
    void openCustomBoardSetup();

    engine::RefPtr<engine::TouchListener> touchListener;
    RoundRectButton* playLevelButton = nullptr;
    RoundRectButton* customBoardButton = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* storeIcon = nullptr;
    engine::Sprite* settingsIcon = nullptr;
    StatCircleButton* levelCircle = nullptr;
    StatCircleButton* xpCircle = nullptr;
    StatCircleButton* hintCircle = nullptr;
};
