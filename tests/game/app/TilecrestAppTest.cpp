/*
 * Launches the application object on a test stage and checks what each launch step has done by
 * then. Launch has two steps that must run in order: after onLaunched() the splash is the running
 * scene, and after finishLaunch() the art, sounds, levels and word lists are there as well. Most
 * tests go through launchOn(), which runs both; the splash test calls them apart to look in
 * between. The director, the saved data, the frame cache and the store are shared by the whole
 * process, so tests set or reset the state they rely on before launching.
 */
#include "app/TilecrestApp.h"

#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "scenes/SplashScene.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"

#include "support/StageHarness.h"
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The splash has to be the scene's only child, so a scene holding the splash and something else
// gives false. The null check comes first because a director may have no running scene, and the
// size check guards children()[0].
bool showsSplash(const engine::Scene* scene) {
    return scene && scene->children().size() == 1 && dynamic_cast<SplashScene*>(scene->children()[0]);
}

class TilecrestAppTest : public testing::Test {
protected:
    void SetUp() override {
        // The frame cache outlives a single test, so it is emptied here; otherwise art left by an
        // earlier launch could pass for art this one loaded.
        engine::SpriteFrameCache::instance().clear();
        // Launches after the first one in this process find the game state already made, so the
        // stored sound setting is written here rather than left to the first-run defaults.
        SaveData::getInstance()->soundOnOff.asTrue();
    }

    // The frame size has to be set before launching, because the art is chosen from it.
    // finishLaunch() runs only if onLaunched() succeeded, so false can come from either step.
    bool launchOn(float frameWidth, float frameHeight) {
        engine::Director::instance().setFrameSize(engine::Size(frameWidth, frameHeight));
        return app.onLaunched() && app.finishLaunch();
    }

    // Declared before the app, so it is built first and destroyed last, and the app never outlives
    // its stage.
    tilecrest_test::StageHarness stage;
    TilecrestApp app;
};

TEST_F(TilecrestAppTest, LaunchPicksTheArtFromTheFrameHeightOnly) {
    struct Case {
        float width;
        float height;
        const char* folder;
        float contentScaleFactor;
    };
    // The heights sit on both sides of each limit: 512 takes SD, 513 and 1024 take HD, 1025 takes
    // HDR. Widths 600 and 1200 share a height and must agree. The factor is the height of the art
    // over the 960-point design height, not that of the frame, so a frame 513 high still expects
    // 1024 / 960.
    const Case cases[] = {
        {600, 1024, "HD", 1024.0f / 960.0f},  {1200, 1024, "HD", 1024.0f / 960.0f},
        {640, 1025, "HDR", 2048.0f / 960.0f}, {384, 512, "SD", 512.0f / 960.0f},
        {2000, 513, "HD", 1024.0f / 960.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + " x " + std::to_string(int(c.height)));
        engine::Director::instance().reset();
        ASSERT_TRUE(launchOn(c.width, c.height));
        engine::Director& director = engine::Director::instance();
        EXPECT_EQ(director.designSize(), engine::Size(640, 960));
        EXPECT_FLOAT_EQ(director.frameInterval(), 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(director.contentScaleFactor(), c.contentScaleFactor);
        EXPECT_EQ(PlaySession::current().resourceFolder, c.folder);
        EXPECT_TRUE(engine::SpriteFrameCache::instance().frame("back_icon.png").has_value());
        EXPECT_TRUE(showsSplash(director.runningScene()));
    }
}

TEST_F(TilecrestAppTest, StoredSoundSettingSetsTheEffectVolume) {
    SaveData::getInstance()->soundOnOff.asFalse();
    ASSERT_TRUE(launchOn(640, 960));
    EXPECT_FLOAT_EQ(engine::SoundEffects::instance().volume(), 0.0f);
    // The volume is read from the test's sound backend too, to show that the setting got through
    // to the place where sounds end up.
    EXPECT_FLOAT_EQ(stage.environment().sounds().volume(), 0.0f);

    engine::Director::instance().reset();
    SaveData::getInstance()->soundOnOff.asTrue();
    ASSERT_TRUE(launchOn(640, 960));
    EXPECT_FLOAT_EQ(engine::SoundEffects::instance().volume(), 1.0f);
}

TEST_F(TilecrestAppTest, TheSplashComesBeforeAnyStoredValueArtOrContent) {
    // The browser draws the splash while it reads the saved games: a store that is not open yet.
    tilecrest_test::TemporaryDirectory notAFile;
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // The path is a directory, so it cannot be opened as a store. The checks up to reopenStore()
    // rely on this failure.
    ASSERT_FALSE(store.open(notAFile.path()));
    // SetUp() has already changed saved data, so the later check compares with this count and not
    // with zero.
    const long long writes = store.writeCount();
    engine::Director::instance().setFrameSize(engine::Size(640, 960));
    ASSERT_TRUE(app.onLaunched());
    engine::Director& director = engine::Director::instance();
    EXPECT_TRUE(showsSplash(director.runningScene()));
    EXPECT_EQ(store.writeCount(), writes);
    EXPECT_FALSE(store.contains("INSTALLED"));
    EXPECT_FALSE(engine::SpriteFrameCache::instance().frame("back_icon.png").has_value());
    EXPECT_TRUE(stage.environment().sounds().preloaded().empty());
    director.runFrame(0.0f);

    stage.environment().reopenStore();
    ASSERT_TRUE(app.finishLaunch());
    EXPECT_TRUE(engine::SpriteFrameCache::instance().frame("back_icon.png").has_value());
    EXPECT_EQ(stage.environment().sounds().preloaded().size(), 22u);
    EXPECT_EQ(stage.environment().sounds().preloaded().front(), "sound/button_touch.wav");
    EXPECT_TRUE(LevelJSON::getInstance()->isLoaded());
    EXPECT_EQ(LevelJSON::getInstance()->levelCount(), 170);
    EXPECT_GT(WordLists::getInstance()->wordCount(5), 0u);
    EXPECT_GT(WordLists::getInstance()->commonWordCount(5), 0u);
}

TEST_F(TilecrestAppTest, BrokenLevelFileStopsTheLaunchOnTheSplash) {
    // The shipped assets with a level file cut short.
    tilecrest_test::TemporaryDirectory assets;
    const std::filesystem::path shipped = tilecrest_test::TestEnvironment::sourceAssets();
    for (const char* folder : {"dic", "fonts", "res", "sound"})
        std::filesystem::create_directory_symlink(shipped / folder, assets.path() / folder);
    std::filesystem::create_directories(assets.path() / "json");
    // This is well-formed JSON with a single level, so the launch fails on the number of levels
    // and not on parsing.
    std::ofstream(assets.path() / "json" / "level_en.json") << "[{\"words\": [\"SUN\"]}]";
    engine::AssetFiles::instance().setRoot(assets.path());

    EXPECT_FALSE(launchOn(640, 960));
    // Home never comes: it would show levels the game cannot deal.
    engine::Director& director = engine::Director::instance();
    // Runs past the splash's display time and then one frame more, so that a scene change due by
    // then would have shown.
    director.runFrame(SplashScene::displayTime + 1.0f);
    director.runFrame(1.0f);
    EXPECT_TRUE(showsSplash(director.runningScene()));
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means the message starts with this text.
    EXPECT_EQ(LevelJSON::getInstance()->error().rfind("level file ", 0), 0u);
    EXPECT_NE(LevelJSON::getInstance()->error().find("holds 1 levels, the game reads 170"),
              std::string::npos);
}

TEST_F(TilecrestAppTest, BackgroundStopsOnlyTheFrameLoop) {
    ASSERT_TRUE(launchOn(640, 960));
    engine::Director& director = engine::Director::instance();
    // Kept to show that coming back to the foreground goes on with the same scene object and does
    // not build a new one.
    engine::Scene* running = director.runningScene();
    const double time = director.time();

    app.onBackground();
    EXPECT_FALSE(director.isAnimating());
    // A stopped loop has to drop this whole second. The time is compared exactly, since nothing
    // may be added to it.
    director.runFrame(1.0f);
    EXPECT_EQ(director.time(), time);

    app.onForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(director.runningScene(), running);
    director.runFrame(0.5f);
    EXPECT_GT(director.time(), time);
}

} // namespace
