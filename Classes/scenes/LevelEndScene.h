#pragma once

#include "hints/IHint.h"
#include "panels/ResumeCustomGameHost.h"
#include "scenes/FullScreenLayer.h"

class ResumeCustomGamePanel;
class RoundRectButton;
class StorePanel;
namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Shown once all 170 levels are solved: congratulates the player and offers to play the levels again
// from the first ("RESET LEVEL"), to rate the game, or to play custom boards; like the home scene it
// asks first while a custom board is unfinished. Back returns home.
class LevelEndScene : public FullScreenLayer, public IHint, public ResumeCustomGameHost {
public:
    static engine::Scene* createScene();
    static LevelEndScene* create();

    void onEnter() override;
    // The scene shows no hint count; the store's purchases need no redraw here.
    void updateHint() override {}

protected:
    LevelEndScene() = default;
    bool init();

private:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void playFromTheFirstLevel();
    void onKeyReleased(engine::Key key) override;
    bool canRemake() const override { return true; }
    // A new scene, with the panel that was open open again.
    engine::Scene* remake() override;
    void goHome();
    void openResumeCustomGame() override;
    void playSavedCustomBoard() override;
    void openCustomBoardSetup() override;
    void openStore() override;

    RoundRectButton* resetLevelButton_ = nullptr;
    RoundRectButton* rateUsButton_ = nullptr;
    RoundRectButton* customBoardButton_ = nullptr;
    engine::Sprite* backIcon_ = nullptr;
    StorePanel* storePanel_ = nullptr;
    ResumeCustomGamePanel* resumeCustomGamePanel_ = nullptr;
};
