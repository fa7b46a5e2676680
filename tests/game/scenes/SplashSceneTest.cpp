#include "scenes/SplashScene.h"

#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "scenes/HomeScene.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"

#include "support/RecordingRenderer.h"
#include "support/StageHarness.h"
#include "support/TestEnvironment.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class SplashSceneTest : public testing::Test {
protected:
    tilecrest_test::StageHarness stage{{640, 1136}};
};

SplashScene* splashOf(engine::Scene* scene) {
    if (!scene || scene->children().size() != 1)
        return nullptr;
    return dynamic_cast<SplashScene*>(scene->children()[0]);
}

TEST_F(SplashSceneTest, ShowsTheMakersNameOnBlackOverTheVisibleArea) {
    engine::Scene* scene = SplashScene::createScene();
    SplashScene* splash = splashOf(scene);
    ASSERT_NE(splash, nullptr);
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(splash->fillColor(), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(splash->position(), director.visibleOrigin());
    EXPECT_EQ(splash->contentSize(), director.visibleSize());

    ASSERT_EQ(splash->children().size(), 1u);
    auto* title = dynamic_cast<engine::Label*>(splash->children()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "ORVANE");
    EXPECT_EQ(title->fontPath(), "fonts/GothamBold.ttf");
    EXPECT_FLOAT_EQ(title->fontSize(), 70.0f);
    EXPECT_EQ(title->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(title->position(),
              engine::Vec2(director.visibleSize().width / 2, director.visibleSize().height / 2));
}

TEST_F(SplashSceneTest, PreloadsEverySoundAndLoadsTheContentBeforeItIsShown) {
    ASSERT_NE(SplashScene::createScene(), nullptr);
    const std::vector<std::string> expected = {
        "sound/button_touch.wav",    "sound/correct_spell.wav",    "sound/slider_open.mp3",
        "sound/slider_close.mp3",    "sound/tile_appear_each.mp3", "sound/letter_select_1.mp3",
        "sound/toggle.wav",          "sound/wrong_spell.wav",      "sound/letter_hint.wav",
        "sound/xp_earned.wav",       "sound/level_complete.wav",   "sound/back.mp3",
        "sound/puzzle_solved.wav",   "sound/other_spot.wav",       "sound/bonus_word.wav",
        "sound/letter_select_2.mp3", "sound/letter_select_3.mp3",  "sound/letter_select_4.mp3",
        "sound/letter_select_5.mp3", "sound/letter_select_6.mp3",  "sound/letter_select_7.mp3",
        "sound/letter_select_8.mp3",
    };
    EXPECT_EQ(stage.environment().sounds().preloaded(), expected);
    EXPECT_TRUE(LevelJSON::getInstance()->isLoaded());
    EXPECT_EQ(LevelJSON::getInstance()->levelCount(), 170);
    EXPECT_GT(WordLists::getInstance()->wordCount(5), 0u);
    EXPECT_GT(WordLists::getInstance()->commonWordCount(5), 0u);
}

TEST_F(SplashSceneTest, LoadsTheDailyBoardsOnceTheSplashHasBeenDrawn) {
    LevelJSON* daily = LevelJSON::dailyBoards();
    // Emptied: an earlier test of this program may have loaded them.
    daily->load("[]", "no boards", LevelJSON::wholePack);
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene.get());
    // The frame that shows the splash first.
    director.runFrame(0.0f);
    EXPECT_FALSE(daily->isLoaded());
    director.runFrame(0.0f);
    EXPECT_TRUE(daily->isLoaded());
}

TEST_F(SplashSceneTest, HomeHasTheDailyBoardsEvenAfterOneLongFrame) {
    LevelJSON* daily = LevelJSON::dailyBoards();
    daily->load("[]", "no boards", LevelJSON::wholePack);
    PlaySession::current().resourceFolder = "HD";
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene.get());
    director.runFrame(SplashScene::displayTime + 0.1f);
    EXPECT_TRUE(daily->isLoaded());
}

// Notes what is prepared ahead, and in which frame; each picture takes two calls.
class PreparingRenderer : public tilecrest_test::RecordingRenderer {
public:
    int frame = 0;                     // set by the test
    std::vector<std::string> prepared; // "frame: what"

    bool preloadTexture(const std::string& assetPath) override {
        prepared.push_back(std::to_string(frame) + ": " + assetPath);
        return ++calls_[assetPath] == 2;
    }
    void prepareShaders() override { prepared.push_back(std::to_string(frame) + ": shaders"); }

private:
    std::map<std::string, int> calls_;
};

// After the daily boards' frame, a piece a frame: the shaders, home's background, then its sheet, each
// picture until it is ready; all before home slides in, and nothing more after.
TEST_F(SplashSceneTest, PreparesHomesShadersAndPicturesAPieceAFrameWhileItWaits) {
    PlaySession::current().resourceFolder = "HD";
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
    PreparingRenderer renderer;
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&renderer);
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    director.runWithScene(scene.get());
    for (renderer.frame = 1; renderer.frame <= 10; ++renderer.frame)
        director.runFrame(0.01f);
    director.setRenderer(nullptr);
    // Frame 1 shows the splash, frame 2 loads the daily boards.
    const std::vector<std::string> expected = {
        "3: shaders", "4: res/HD/bg.png", "5: res/HD/bg.png", "6: res/HD/sprite.png", "7: res/HD/sprite.png",
    };
    EXPECT_EQ(renderer.prepared, expected);
}

bool showsHome(const engine::Scene* scene) {
    return scene && std::any_of(scene->children().begin(), scene->children().end(), [](engine::Node* child) {
               return dynamic_cast<HomeScene*>(child) != nullptr;
           });
}

TEST_F(SplashSceneTest, HomeSceneSlidesInFromTheRightAfterTheSplashTime) {
    // What the launch has set up before the splash: the art the home scene draws with.
    PlaySession::current().resourceFolder = "HD";
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
    // Held here: the frame below would otherwise drop the scene, which nothing shows yet.
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    SplashScene* splash = splashOf(scene.get());
    ASSERT_NE(splash, nullptr);
    engine::Director& director = engine::Director::instance();
    // Time that passes before the splash is on stage does not count.
    director.runFrame(5.0f);
    EXPECT_TRUE(splash->isScheduled("splash"));
    director.runWithScene(scene.get());
    director.runFrame(1.4f);
    EXPECT_TRUE(splash->isScheduled("splash"));
    director.runFrame(0.2f);
    EXPECT_FALSE(splash->isScheduled("splash"));

    // The change starts with the next frame and takes 0.2 s.
    director.runFrame(0.0f);
    auto* slide = dynamic_cast<engine::Transition*>(director.runningScene());
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(showsHome(slide->incoming()));
    EXPECT_EQ(slide->outgoing(), scene.get());
    stage.step(0.25f);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_TRUE(showsHome(director.runningScene()));
}

} // namespace
