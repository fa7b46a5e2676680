#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ColorLayer.h"

class RoundRectButton;
namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Shown once all 170 levels are solved: congratulates the player and offers to play the levels again
// from the first ("RESET LEVEL"), to rate the game, or to play custom boards. Back returns home.
class LevelEndScene : public engine::ColorLayer {
public:
    static engine::Scene* createScene();
    static LevelEndScene* create();

    void onEnter() override;
    void onExit() override;

protected:
    LevelEndScene() = default;
    bool init();

private:
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onKeyReleased(engine::Key key);
    void goHome();
    // The custom board setup scene comes with custom boards; until then "CUSTOM BOARD" leads nowhere.
    void openCustomBoardSetup();

    engine::RefPtr<engine::TouchListener> touchListener;
    engine::RefPtr<engine::KeyboardListener> keyListener;
    RoundRectButton* resetLevelButton = nullptr;
    RoundRectButton* rateUsButton = nullptr;
    RoundRectButton* customBoardButton = nullptr;
    engine::Sprite* backIcon = nullptr;
};
