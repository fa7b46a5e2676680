#include "scenes/SplashScene.h"

#include "content/LevelJSON.h"
#include "scenes/FullScreenLayer.h"
#include "scenes/HomeScene.h"
#include "state/Fonts.h"
#include "state/PlaySession.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <optional>
#include <string>

// The layer comes first, so a failed init yields null and no empty scene is created.
engine::Scene* SplashScene::createScene() {
    SplashScene* layer = create();
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() {
    return engine::initOrRelease(new SplashScene(), &SplashScene::init);
}

bool SplashScene::init() {
    if (!initWithColor(engine::Color4B{0, 0, 0, 255}))
        return false;
    engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.visibleSize();
    setPosition(director.visibleOrigin());
    setContentSize(visible);

    engine::Label* title = engine::Label::create("ORVANE", Fonts::bold, 70.0f);
    if (!title)
        return false;
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    addChild(title);

    // A timer set by a timer waits for the scheduler's next frame: this one runs once the splash has
    // been drawn.
    scheduleOnce(
        [this] {
            scheduleOnce(
                [this] {
                    drawn_ = true;
                    if (launchFinished_)
                        loadDailyBoards();
                },
                0.0f, "daily boards");
        },
        0.0f, "first frame");
    scheduleOnce(
        [this] {
            homeDue_ = true;
            showHomeScene();
        },
        displayTime, "splash");
    return true;
}

void SplashScene::launchFinished() {
    launchFinished_ = true;
    // In a frame of their own, not in the launch's task.
    if (drawn_)
        scheduleOnce([this] { loadDailyBoards(); }, 0.0f, "daily boards");
    // Home's pictures and sheet are in place now.
    scheduleOnce([this] { prepareHome(0); }, 0.0f, "prepare home");
    showHomeScene();
}

void SplashScene::loadDailyBoards() {
    if (dailyBoardsTried_)
        return;
    dailyBoardsTried_ = true;
    // Without the daily boards the game plays on; home offers no daily board.
    LevelJSON::dailyBoards()->initDaily();
}

void SplashScene::prepareHome(int piece) {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer)
        return;
    bool pieceDone = true;
    switch (piece) {
    case 0: // the splash's first frame (in the browser, the frame after the launch's end)
    case 1: // the daily boards' frame
        break;
    case 2:
        renderer->prepareShaders();
        break;
    case 3:
        pieceDone = renderer->preloadTexture(PlaySession::current().picture("bg.png"));
        break;
    case 4:
        // The sheet that home's title, icons and buttons come from.
        if (const std::optional<engine::SpriteFrame> title =
                engine::SpriteFrameCache::instance().frame("game_title.png"))
            pieceDone = renderer->preloadTexture(title->textureFile);
        break;
    default:
        return;
    }
    // A timer set by a timer waits for the next frame.
    const int next = pieceDone ? piece + 1 : piece;
    scheduleOnce([this, next] { prepareHome(next); }, 0.0f, "prepare home");
}

void SplashScene::showHomeScene() {
    // Home reads the stored values and the content: it waits for the launch to have loaded them (the
    // browser reads the saved games while the splash shows). A launch that failed keeps the splash for
    // good, under the platform's notice.
    if (!homeDue_ || !launchFinished_)
        return;
    // Home shows the daily board: in place even when the splash was never drawn twice.
    loadDailyBoards();
    engine::Director::instance().replaceScene(
        FullScreenLayer::changeTo(HomeScene::createScene(), engine::Transition::From::Right));
}
