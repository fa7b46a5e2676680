#pragma once

#include "scenes/FullScreenLayer.h"

class RoundRectButton;
namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Shown once all 170 levels are solved: congratulates the player and offers to play the levels again
// from the first ("RESET LEVEL"), to rate the game, or to play custom boards. Back returns home.
class LevelEndScene : public FullScreenLayer {
public:
    static engine::Scene* createScene();
    static LevelEndScene* create();

    void onEnter() override;

protected:
    LevelEndScene() = default;
    bool init();

private:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::Key key) override;
    void goHome();
    void openCustomBoardSetup();

    RoundRectButton* resetLevelButton = nullptr;
    RoundRectButton* rateUsButton = nullptr;
    RoundRectButton* customBoardButton = nullptr;
    engine::Sprite* backIcon = nullptr;
};
