#include "scenes/SplashScene.h"

#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "scenes/FullScreenLayer.h"
#include "scenes/HomeScene.h"
#include "state/Fonts.h"
#include "state/Languages.h"
#include "state/PlaySession.h"

#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <optional>
#include <string>

namespace {

const char* const soundEffects[] = {
    "sound/button_touch.wav",    "sound/correct_spell.wav",    "sound/slider_open.mp3",
    "sound/slider_close.mp3",    "sound/tile_appear_each.mp3", "sound/letter_select_1.mp3",
    "sound/toggle.wav",          "sound/wrong_spell.wav",      "sound/letter_hint.wav",
    "sound/xp_earned.wav",       "sound/level_complete.wav",   "sound/back.mp3",
    "sound/puzzle_solved.wav",   "sound/other_spot.wav",       "sound/bonus_word.wav",
    "sound/letter_select_2.mp3", "sound/letter_select_3.mp3",  "sound/letter_select_4.mp3",
    "sound/letter_select_5.mp3", "sound/letter_select_6.mp3",  "sound/letter_select_7.mp3",
    "sound/letter_select_8.mp3",
};

} // namespace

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

    preloadSounds();
    loadContent();
    // A timer set by a timer waits for the scheduler's next frame: this one runs once the splash has
    // been drawn.
    scheduleOnce([this] { scheduleOnce([this] { loadDailyBoards(); }, 0.0f, "daily boards"); }, 0.0f,
                 "first frame");
    scheduleOnce([this] { showHomeScene(); }, displayTime, "splash");
    scheduleOnce([this] { prepareHome(0); }, 0.0f, "prepare home");
    return true;
}

void SplashScene::preloadSounds() {
    engine::SoundEffects& sounds = engine::SoundEffects::instance();
    for (const char* sound : soundEffects)
        sounds.preload(sound);
}

void SplashScene::loadContent() {
    // Before the first frame, in this order; the level catalogue reports its own failure. Only the
    // daily boards, the largest file and one the game can do without, wait for the splash to show.
    Languages::getInstance()->init(0);
    WordLists::getInstance()->init(0);
    WordLists::getInstance()->initCommon();
    LevelJSON::getInstance()->init(0);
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
    case 0: // the splash's first frame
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
    // Home shows the daily board: in place even when the splash was never drawn twice.
    loadDailyBoards();
    engine::Director::instance().replaceScene(
        FullScreenLayer::changeTo(HomeScene::createScene(), engine::Transition::From::Right));
}
