#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine {
class DrawNode;
class KeyboardListener;
class Label;
class Sprite;
class TouchListener;
} // namespace engine

// Page 1: background, a 4 x 4 board of clipped tiles with letters, a trace that follows the finger and
// a tap counter kept in the store ("DEMO_TAPS"). The back key records "DEMO_BACK" and slides in page 2
// from the left; back on page 2 slides page 1 in again.
class DemoScene : public engine::Scene {
public:
    static DemoScene* create(const std::string& artFolder, int page);

    void onEnter() override;
    void onExit() override;

protected:
    DemoScene() = default;
    ~DemoScene() override;
    bool init(const std::string& artFolder, int page);

private:
    void buildBoard();
    void touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point);
    void touchEnded(engine::Vec2 point);
    void backPressed();

    std::string artFolder_;
    int page_ = 1;
    engine::DrawNode* trace_ = nullptr;
    engine::Label* counter_ = nullptr;
    std::vector<engine::Sprite*> icons_;
    engine::Vec2 lastPoint_;
    engine::Vec2 startPoint_;
    engine::TouchListener* touchListener_ = nullptr;
    engine::KeyboardListener* keyListener_ = nullptr;
};
