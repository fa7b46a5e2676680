/*
 * Drives the home scene through a simulated stage: each test prepares saved data, preferences or
 * frame size, shows the scene, steps time forward by hand, taps nodes found by name and checks
 * what follows. State that home reads while it is being built has to be set before it is shown.
 * Time moves only through the explicit steps, so a tap that opens or closes a panel is followed by
 * one before the result is used.
 */
#include "game/SceneTest.h"

#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelEndScene.h"
#include "scenes/SplashScene.h"
#include "state/PlaySession.h"
#include "state/Preferences.h"
#include "state/VisibleArea.h"
#include "widgets/StatCircleButton.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"

namespace {

class HomeSceneTest : public SceneTest {
protected:
    HomeScene* showHome() {
        HomeScene* home = show<HomeScene>(HomeScene::createScene());
        stage.step(2.5f); // everything has come in
        return home;
    }
    // Reads the text actually on the label, not the saved value behind it. The lookup result is
    // used unchecked, so the name must belong to a circle on the current stage.
    std::string circleValue(const std::string& name) {
        return find<StatCircleButton>(name)->valueLabel()->string();
    }
};

TEST_F(HomeSceneTest, SplashLeadsHere) {
    show<SplashScene>(SplashScene::createScene())->launchFinished();
    stage.step(1.6f);
    EXPECT_NE(nextLayer<HomeScene>(), nullptr);
}

TEST_F(HomeSceneTest, ShowsTheStoredStatistics) {
    // The index counts from zero while the circle counts from one, so 41 is shown as 42.
    saveData().currentLevelIndex.asInt(41);
    saveData().currentXpCount.asInt(77);
    saveData().currentHintCount.asInt(12);
    HomeScene* home = showHome();
    EXPECT_EQ(circleValue("levelCircle"), "42");
    EXPECT_EQ(circleValue("xpCircle"), "77");
    EXPECT_EQ(circleValue("hintCircle"), "12");
    // Home is already on screen here, so this covers refreshing the label through updateHint, not
    // building the scene again.
    saveData().currentHintCount.asInt(40);
    home->updateHint();
    EXPECT_EQ(circleValue("hintCircle"), "40");
}

TEST_F(HomeSceneTest, PlayLevelStartsTheLevelToPlay) {
    saveData().currentLevelIndex.asInt(3);
    // Starts from the other source, so the Level check below passes only if the button really sets
    // it.
    PlaySession::current().source = BoardSource::Custom;
    showHome();
    tap(find("playLevelButton"));
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
    EXPECT_EQ(PlaySession::current().source, BoardSource::Level);
    EXPECT_TRUE(bridge->logged("Home Play Level"));
    EXPECT_EQ(playedCount("sound/button_touch.wav"), 1);
}

TEST_F(HomeSceneTest, AfterAllLevelsPlayLevelLeadsToTheEnd) {
    // At index 170 the circle still shows index plus one, 171, but the button leads to the end
    // scene and the play event is not logged.
    saveData().currentLevelIndex.asInt(170);
    showHome();
    EXPECT_EQ(circleValue("levelCircle"), "171");
    tap(find("playLevelButton"));
    EXPECT_NE(nextLayer<LevelEndScene>(), nullptr);
    EXPECT_FALSE(bridge->logged("Home Play Level"));
}

TEST_F(HomeSceneTest, TakesTouchesWhateverTheGateWasAndIgnoresTheBackKey) {
    // Closed before home is shown, so finding it open afterwards proves that showing home opens
    // it.
    engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
    showHome();
    EXPECT_TRUE(engine::Director::instance().eventDispatcher().touchesEnabled());
    stage.pressBack();
    stage.step(0.5f);
    EXPECT_NE(dynamic_cast<HomeScene*>(stage.runningScene()->children().front()), nullptr);
    EXPECT_EQ(playedCount("sound/back.mp3"), 0);
}

TEST_F(HomeSceneTest, ALoginStillOutWhenTheSettingsCloseHoldsNoTouchBack) {
    showHome();
    tap(find("settingsIcon"));
    stage.step(0.5f);
    tap(find("facebookButton"));
    // Confirms that the login request went out; the test never answers it, so it is still pending
    // when the settings close.
    ASSERT_EQ(bridge->requests, std::vector<std::string>{"loginToFacebook"});
    stage.pressBack();
    stage.step(0.5f);
    // The login has not answered; home takes its presses all the same.
    tap(find("playLevelButton"));
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
}

TEST_F(HomeSceneTest, EntryAnimationsEndWithTheCirclesBobbingInPlace) {
    showHome();
    const auto* level = find("levelCircle");
    EXPECT_FLOAT_EQ(level->scaleX(), 1.0f);
    EXPECT_NEAR(level->position().x, VisibleArea::getWidth(175), 0.01f);
    // The circle bobs vertically, so its height may be up to 5 points off its resting place, with
    // 0.01 for rounding. Its x position gets only the rounding allowance.
    EXPECT_NEAR(level->position().y, VisibleArea::getHeight(600), 5.01f);
    const auto* store = find<engine::Sprite>("storeIcon");
    EXPECT_FLOAT_EQ(store->scaleX(), 1.0f);
    // The icons are checked by their outer edges, which keeps the margin of 20 independent of the
    // sprites' widths.
    EXPECT_NEAR(store->boundingBox().minX(), VisibleArea::getWidth(20), 0.01f);
    const auto* settings = find<engine::Sprite>("settingsIcon");
    EXPECT_NEAR(settings->boundingBox().maxX(),
                stage.director().visibleSize().width - VisibleArea::getWidth(20), 0.01f);
    EXPECT_FLOAT_EQ(find("playLevelButton")->scaleX(), 1.0f);
}

// With reduced motion the circles stand still in their places and the next scene fades in.
TEST_F(HomeSceneTest, WithReducedMotionNothingBobsAndScenesFadeIn) {
    Preferences::setReducedMotion(true);
    showHome();
    EXPECT_FLOAT_EQ(find("xpCircle")->scaleX(), 1.0f);
    const auto* level = find("levelCircle");
    // An unchanged position after 0.7 seconds could be a bob caught at the same point, so the
    // count of running actions is checked as well.
    const engine::Vec2 rest = level->position();
    EXPECT_FLOAT_EQ(rest.y, VisibleArea::getHeight(600));
    stage.step(0.7f);
    EXPECT_EQ(level->position(), rest);
    EXPECT_EQ(level->numberOfRunningActions(), 0);

    tap(find("playLevelButton"));
    auto* change = dynamic_cast<engine::Transition*>(stage.director().nextScene());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->style(), engine::Transition::Style::Fade);
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
}

TEST_F(HomeSceneTest, TheStatCirclesNeverReachIntoTheTitle) {
    // 2:3 (and the 3:4 tablets shown as 2:3 between bars) is short of room: the title shrinks to fit.
    // On a 9:19.5 phone the room is there and the title keeps its size.
    for (const engine::Size frame : {engine::Size(640, 960), engine::Size(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        // Set before home is shown, because the title's scale and the positions are worked out for
        // the frame in use.
        stage.director().setFrameSize(frame);
        showHome();
        const auto* title = find<engine::Sprite>("titleSprite");
        EXPECT_FLOAT_EQ(title->boundingBox().maxY(),
                        stage.director().visibleSize().height - VisibleArea::getHeight(60));
        if (frame.height > 960.0f)
            EXPECT_FLOAT_EQ(title->scaleX(), 1.0f);
        else
            EXPECT_LT(title->scaleX(), 1.0f);
        // Two seconds of bobbing: every circle's top stays below the title's bottom.
        for (int step = 0; step < 40; ++step) {
            // Checked again at every step because the circles move. ASSERT stops at the first
            // overlap instead of reporting up to 120 of them (40 steps times 3 circles).
            for (const char* name : {"levelCircle", "hintCircle", "xpCircle"})
                ASSERT_LE(find(name)->boundingBox().maxY(), title->boundingBox().minY() + 0.01f) << name;
            stage.step(0.05f);
        }
    }
}

TEST_F(HomeSceneTest, OnATallPhoneThePanelsKeepTheirDesignedShapeCentred) {
    stage.director().setFrameSize(engine::Size(1080, 2340));
    showHome();
    const float middle = stage.director().visibleSize().height / 2;
    // Requires a visible height above 1200, so the 960-point settings column has more than 120
    // points free above and below it.
    ASSERT_GT(middle, 600.0f);
    // The store: 500 x 600 as designed, in the middle of the screen.
    tap(find("storeIcon"));
    stage.step(0.5f);
    const engine::Node* store = findIn(find("storePanel"), "panel");
    ASSERT_NE(store, nullptr);
    EXPECT_FLOAT_EQ(store->contentSize().height, 600.0f);
    EXPECT_NEAR(centreOf(store).y, middle, 0.5f);
    // The store has to be closed before the settings icon behind it is tapped.
    tap(findIn(find("storePanel"), "closeButton"));
    stage.step(0.5f);
    // Settings: its buttons 100 high, the column of 960 points centred.
    tap(find("settingsIcon"));
    stage.step(0.5f);
    const engine::Node* contact = find("contactButton");
    ASSERT_NE(contact, nullptr);
    EXPECT_FLOAT_EQ(contact->contentSize().height, 100.0f);
    // Half of 960 is 480, so the column's bottom lies at middle - 480 and the button 20 above
    // that. With a middle of 700 this gives 240.
    EXPECT_NEAR(contact->boundingBox().minY(), middle - 480.0f + 20.0f, 0.5f);
}

TEST_F(HomeSceneTest, EndingTheUnfinishedCustomBoardCostsFiveHints) {
    saveData().savedCustomBoard.asString("0,3,C|1,3,A|2,3,T@1");
    saveData().savedCustomGame.asString("000");
    HomeScene* home = showHome();
    home->onResumeCustomGameAction(0);
    // The test never sets the hint count: 20 left after a cost of five relies on a starting count
    // of 25.
    EXPECT_EQ(saveData().currentHintCount.asInt(), 20);
    EXPECT_TRUE(saveData().savedCustomBoard.isEmpty());
    EXPECT_TRUE(saveData().savedCustomGame.isEmpty());
    home->onResumeCustomGameAction(7); // not an answer
    // A second charge would leave 15 here.
    EXPECT_EQ(saveData().currentHintCount.asInt(), 20);
}

} // namespace
