#pragma once

#include "scenes/FullScreenLayer.h"

#include <vector>

class RoundRectButton;
class ToggleOnOff;
namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Where the player sets up a custom board: its size (4x4, 5x5 or 6x6) and difficulty (EASY or HARD), two
// radio groups that start at 4x4 and HARD every time. Custom boards unlock at 50 XP; until then the
// choices show but the button reads "LOCKED" and does nothing. Starting hands the choice to SaveData
// and replaces the scene with the game scene, which generates the board.
class CustomGameScene : public FullScreenLayer {
public:
    static engine::Scene* createScene();
    static CustomGameScene* create();

protected:
    CustomGameScene() = default;
    bool init();

private:
    ToggleOnOff* addToggle(const char* caption, int fontSize, bool on, engine::Vec2 position);
    // Read from the store at every touch, as the lock was decided from it.
    static bool isUnlocked();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::Key key) override;
    bool canRemake() const override { return true; }
    // A new scene with the same choices switched on.
    engine::Scene* remake() override;
    // Switches `chosen` on and the others of its group off; plays the click only when it was off.
    void takePresses();
    static void choose(ToggleOnOff* chosen, const std::vector<ToggleOnOff*>& others);
    void startGame();
    void goHome();

    ToggleOnOff* size4Toggle_ = nullptr;
    ToggleOnOff* size5Toggle_ = nullptr;
    ToggleOnOff* size6Toggle_ = nullptr;
    ToggleOnOff* easyToggle_ = nullptr;
    ToggleOnOff* hardToggle_ = nullptr;
    RoundRectButton* playButton_ = nullptr;
    engine::Sprite* backIcon_ = nullptr;
};
