#include "scenes/SplashScene.h"

#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "scenes/FullScreenLayer.h"
#include "scenes/HomeScene.h"
#include "state/Fonts.h"
#include "state/Languages.h"

#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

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

void SplashScene::showHomeScene() {
    // Home shows the daily board: in place even when the splash was never drawn twice.
    loadDailyBoards();
    engine::Director::instance().replaceScene(
        FullScreenLayer::changeTo(HomeScene::createScene(), engine::Transition::From::Right));
}
