/*
 * Drives the screen that follows the last level by touch and back key, then checks which scene
 * comes next and what the save data holds. The fixture stores the progress of a player who has
 * finished and shows the scene before each test starts. The tests find buttons by name, tap them
 * and read the running scene, the recorded platform requests and the played sounds.
 */
#include "game/SceneTest.h"

#include "scenes/CustomGameScene.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelEndScene.h"
#include "state/PlaySession.h"

#include "engine/director/Director.h"

namespace {

class LevelEndSceneTest : public SceneTest {
protected:
    LevelEndSceneTest() {
        // 170 is the highest index the stored value reads back as. The XP and hint counts are
        // non-zero, so a reset that cleared them too would show.
        saveData().currentLevelIndex.asInt(170);
        saveData().currentXpCount.asInt(1539);
        saveData().currentHintCount.asInt(61);
        saveData().showHelp.asFalse();
        engine::Director::instance().eventDispatcher().setTouchesEnabled(
            false); // as the last solved level leaves it
        show<LevelEndScene>(LevelEndScene::createScene());
    }
};

TEST_F(LevelEndSceneTest, ResetLevelDealsTheFirstLevelAgain) {
    EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
    // Progress with one word found, so the all-zero text expected below can only come from a newly
    // dealt board.
    saveData().savedLevelGame.asString("222,000,000");
    tap(find("resetLevelButton"));
    EXPECT_EQ(saveData().currentLevelIndex.asInt(), 0);
    EXPECT_EQ(PlaySession::current().source, BoardSource::Level);
    stage.step(0.5f);
    ASSERT_NE(dynamic_cast<GameScene*>(stage.runningScene()->children().front()), nullptr);
    EXPECT_EQ(text("levelLabel"), levelTitle(1));
    EXPECT_EQ(saveData().savedLevelGame.asString(), "000,000,000");
    EXPECT_EQ(saveData().currentXpCount.asInt(), 1539);
    EXPECT_EQ(saveData().currentHintCount.asInt(), 61);
    // The fixture switched the help off, and dealing level 1 again must not bring it back.
    EXPECT_EQ(find("helpOverlay"), nullptr);
}

TEST_F(LevelEndSceneTest, RateUsOpensTheStorePageAndChangesNothing) {
    tap(find("rateUsButton"));
    EXPECT_EQ(bridge->requests.size(), 1u);
    // Searching from position 0 matches only a prefix, so the request's kind is checked but not
    // its address.
    EXPECT_EQ(bridge->requests[0].rfind("openUrl ", 0), 0u);
    EXPECT_EQ(nextLayer<LevelEndScene>(), stage.runningScene()->children().front());
    tap(find("resetLevelButton"));
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
}

TEST_F(LevelEndSceneTest, APressActsOnlyOnTheButtonItBeganOn) {
    // The press starts on one button and ends on another, so neither may act: no request, no
    // reset, no scene change.
    stage.touchDownAt(centreOf(find("resetLevelButton")));
    stage.touchMoveAt(centreOf(find("rateUsButton")));
    stage.touchUpAt(centreOf(find("rateUsButton")));
    EXPECT_TRUE(bridge->requests.empty());
    EXPECT_EQ(saveData().currentLevelIndex.asInt(), 170);
    EXPECT_EQ(nextLayer<LevelEndScene>(), stage.runningScene()->children().front());
}

TEST_F(LevelEndSceneTest, CustomBoardOpensTheSetupScene) {
    tap(find("customBoardButton"));
    EXPECT_NE(nextLayer<CustomGameScene>(), nullptr);
    EXPECT_EQ(saveData().currentLevelIndex.asInt(), 170);
}

TEST_F(LevelEndSceneTest, BackIconAndBackKeyGoHome) {
    tap(find("backIcon"));
    EXPECT_NE(nextLayer<HomeScene>(), nullptr);
    EXPECT_EQ(playedCount("sound/back.mp3"), 1);
    // Lets the change to home finish before the scene is shown a second time.
    stage.step(0.5f);
    show<LevelEndScene>(LevelEndScene::createScene());
    stage.step(0.1f);
    stage.pressBack();
    EXPECT_NE(nextLayer<HomeScene>(), nullptr);
    EXPECT_EQ(playedCount("sound/back.mp3"), 2);
}

} // namespace
