#include "scenes/SplashScene.h"

#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "scenes/HomeScene.h"
#include "state/PlaySession.h"

#include "support/RecordingRenderer.h"
#include "support/StageHarness.h"
#include "support/TestEnvironment.h"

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

// Gives null for a missing scene, for one with more or fewer than one child, and for a child of
// another type, so one ASSERT_NE in a test covers these failures before the pointer is used.
SplashScene* splashOf(engine::Scene* scene) {
    if (!scene || scene->children().size() != 1)
        return nullptr;
    return dynamic_cast<SplashScene*>(scene->children()[0]);
}

// What the launch has loaded by the time home may show: the art home draws with, and the content.
void finishLaunch() {
    PlaySession::current().resourceFolder = "HD";
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
    WordLists::getInstance()->init(0);
    WordLists::getInstance()->initCommon();
    LevelJSON::getInstance()->init(0);
    ASSERT_TRUE(LevelJSON::getInstance()->isLoaded() && WordLists::getInstance()->isLoaded());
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

TEST_F(SplashSceneTest, LoadsTheDailyBoardsOnceTheSplashHasBeenDrawn) {
    LevelJSON* daily = LevelJSON::dailyBoards();
    // Emptied: an earlier test of this program may have loaded them.
    daily->load("[]", "no boards", LevelJSON::wholePack);
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    engine::Director& director = engine::Director::instance();
    splashOf(scene.get())->launchFinished();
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
    finishLaunch();
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    splashOf(scene.get())->launchFinished();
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
    // As on the desktop, the launch has finished before the first frame.
    splashOf(scene.get())->launchFinished();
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

// Searches the direct children only. A null scene counts as not showing home.
bool showsHome(const engine::Scene* scene) {
    return scene && std::any_of(scene->children().begin(), scene->children().end(), [](engine::Node* child) {
               return dynamic_cast<HomeScene*>(child) != nullptr;
           });
}

TEST_F(SplashSceneTest, HomeSceneSlidesInFromTheRightAfterTheSplashTime) {
    finishLaunch();
    // Held here: the frame below would otherwise drop the scene, which nothing shows yet.
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    SplashScene* splash = splashOf(scene.get());
    ASSERT_NE(splash, nullptr);
    splash->launchFinished();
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

TEST_F(SplashSceneTest, HomeWaitsForTheLaunchToFinishAndComesAtOnceThen) {
    LevelJSON* daily = LevelJSON::dailyBoards();
    daily->load("[]", "no boards", LevelJSON::wholePack);
    engine::RefPtr<engine::Scene> scene = SplashScene::createScene();
    SplashScene* splash = splashOf(scene.get());
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene.get());
    // The browser reads the saved games and the content while the splash shows: nothing reads them yet,
    // and nothing keeps the frames coming while the splash waits.
    director.runFrame(0.0f);
    director.runFrame(0.0f);
    EXPECT_FALSE(daily->isLoaded());
    director.runFrame(SplashScene::displayTime + 1.0f);
    director.runFrame(1.0f);
    EXPECT_EQ(director.runningScene(), scene.get());
    EXPECT_TRUE(director.isIdle());

    finishLaunch();
    splash->launchFinished();
    director.runFrame(0.0f);
    EXPECT_TRUE(daily->isLoaded());
    auto* slide = dynamic_cast<engine::Transition*>(director.runningScene());
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(showsHome(slide->incoming()));
}

} // namespace
