/*
 * Checks the director: how it fits the design area into a frame, steps and draws frames, swaps
 * scenes, runs timers and resets. The director is a single shared instance, and the harness in
 * each test sets it up and clears it again when it goes out of scope. Tests therefore declare
 * journals that scenes write to before the harness, and detach a local renderer before it is
 * destroyed. A scene change is only requested by replaceScene and takes effect in the next frame,
 * so the tests step time before they look at the result.
 */
#include "engine/director/Director.h"
#include "engine/action/MoveTo.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Transition.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "support/RecordingRenderer.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::Size;
using engine::Transition;
using engine::Vec2;
using tilecrest_test::StageHarness;

// The frame and the viewport are in window pixels, the visible area in design units that are 640
// wide throughout the table.
struct ScreenCase {
    Size frame;
    Size visible;
    engine::Rect viewport;
};

// The visible height is 640 * frame height / frame width, held between 960 and the tallest shape.
// For 1080 x 2340 that is 640 * 2340 / 1080 = 1386.67. For 1080 x 2700 it would be 1600, so it
// stops at 640 * 21 / 9 = 1493.33; the picture is then 2520 pixels high and the other 180 are
// split into bars of 90.
TEST(DirectorScreen, TheVisibleAreaKeepsTheFullWidthAndTheFramesShapeUpToTheTallest) {
    const ScreenCase cases[] = {
        {{640, 960}, {640, 960}, {0, 0, 640, 960}},
        {{320, 480}, {640, 960}, {0, 0, 320, 480}},
        {{640, 1136}, {640, 1136}, {0, 0, 640, 1136}}, // taller than 2:3: taller, never narrower
        {{1080, 2340}, {640, 1386.6667f}, {0, 0, 1080, 2340}},
        {{1080, 2520}, {640, 1493.3334f}, {0, 0, 1080, 2520}},  // 9:21, the tallest allowed here
        {{1080, 2700}, {640, 1493.3334f}, {0, 90, 1080, 2520}}, // taller still: bars above and below
        {{768, 1024}, {640, 960}, {42, 0, 683, 1024}},          // wider than 2:3: bars at the sides
        {{1536, 2048}, {640, 960}, {85, 0, 1365, 2048}},
        {{1000, 700}, {640, 960}, {266, 0, 467, 700}}, // a landscape window
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
        StageHarness stage(c.frame);
        stage.director().setTallestShape(9.0f / 21.0f);
        const Size visible = stage.director().visibleSize();
        EXPECT_NEAR(visible.width, c.visible.width, 1e-3f);
        EXPECT_NEAR(visible.height, c.visible.height, 1e-3f);
        EXPECT_EQ(stage.director().visibleOrigin(), Vec2(0, 0));
        // Viewports are whole pixels, so they compare exactly. For 768 x 1024 the width 682.67
        // becomes 683, and the left bar, half of the remaining 85, becomes 42.
        EXPECT_EQ(stage.director().viewport(), c.viewport);
    }
}

TEST(DirectorScreen, FramePixelsMapOntoTheVisibleAreaBetweenTheBarsAndBack) {
    // At 800 x 960 the 640-wide area fits at scale 1 with a bar of 80 pixels on each side, so
    // frame x 80 is design x 0.
    StageHarness stage({800, 960});
    Director& director = stage.director();
    EXPECT_FLOAT_EQ(director.frameScale(), 1.0f);
    // Frame y runs down from the top and design y runs up from the bottom, so the top edge of the
    // frame is design y 960.
    const Vec2 topLeft = director.frameToDesign({80, 0});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 960.0f, 1e-3f);
    const Vec2 bottomRight = director.frameToDesign({720, 960});
    EXPECT_NEAR(bottomRight.x, 640.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f);
    EXPECT_LT(director.frameToDesign({10, 480}).x, 0.0f) << "a bar lies outside the visible area";
    const Vec2 back = director.designToFrame(director.frameToDesign({123, 456}));
    EXPECT_NEAR(back.x, 123.0f, 1e-3f);
    EXPECT_NEAR(back.y, 456.0f, 1e-3f);
}

TEST(DirectorScreen, AResizedFrameKeepsTheVisibleAreaAndFitsItBetweenBars) {
    StageHarness stage({640, 960});
    Director& director = stage.director();
    // Unlike setFrameSize, resizeFrame keeps the layout and only fits it again: 960 units into 700
    // pixels, which makes 640 units about 467 pixels.
    director.resizeFrame({1000, 700});
    EXPECT_EQ(director.visibleSize(), Size(640, 960)) << "the scene on stage is laid out for it";
    EXPECT_EQ(director.viewport(), engine::Rect(266, 0, 467, 700));
    const Vec2 centre = director.frameToDesign({500, 350});
    // x gets a whole unit of tolerance because the viewport starts at a rounded pixel: (500 - 266)
    // * 960 / 700 is about 320.9.
    EXPECT_NEAR(centre.x, 320.0f, 1.0f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    // A new layout frame takes its own shape.
    director.setFrameSize({640, 1136});
    EXPECT_EQ(director.visibleSize(), Size(640, 1136));
    director.resizeFrame({0, 100});
    EXPECT_EQ(director.frameSize(), Size(640, 1136)) << "an empty frame is refused";
}

TEST(DirectorScreen, TheFirstReportedSizeLaysOutLaterOnesResizeAndASettledResizeEnds) {
    StageHarness stage({640, 960});
    Director& director = stage.director();
    std::vector<Size> ended;
    // The handler lays out again from inside the director's own step, so the director has to cope
    // with setFrameSize being called there.
    director.setResizeEndedHandler([&](Size frame) {
        ended.push_back(frame);
        director.setFrameSize(frame);
    });
    director.frameSizeChanged({640, 1136});
    EXPECT_EQ(director.visibleSize(), Size(640, 1136)) << "the first size lays the game out";
    EXPECT_TRUE(director.isIdle()) << "no resize is under way";

    // A window dragged through sizes keeps the layout between bars until it has been still a while.
    const auto stepFor = [&director](float seconds) {
        // One step counts for at most kLongestStep, so a longer wait has to be cut into pieces,
        // the last one taking the remainder.
        for (; seconds > 0.0f; seconds -= Director::kLongestStep)
            director.stepFrame(std::min(seconds, Director::kLongestStep));
    };
    director.frameSizeChanged({700, 1000});
    // Each wait is 0.7 of the settling time. Two of them add up to 1.4, enough to end the resize
    // unless the size reported in between starts the wait again.
    stepFor(Director::kResizeSettleSeconds * 0.7f);
    director.frameSizeChanged({600, 1200});
    stepFor(Director::kResizeSettleSeconds * 0.7f);
    EXPECT_EQ(director.visibleSize(), Size(640, 1136));
    EXPECT_EQ(director.frameSize(), Size(600, 1200));
    EXPECT_TRUE(ended.empty()) << "the second size started the wait again";
    EXPECT_FALSE(director.isIdle()) << "the loop must keep stepping until the resize ends";
    director.frameSizeChanged({600, 1200}); // the same size again is no new resize
    // This time the two waits do add up, because the repeated size did not restart the count.
    stepFor(Director::kResizeSettleSeconds * 0.7f);
    EXPECT_EQ(ended, (std::vector<Size>{{600, 1200}}));
    // 640 * 1200 / 600 = 1280.
    EXPECT_EQ(director.visibleSize(), Size(640, 1280)) << "the handler laid out for the new shape";
    EXPECT_TRUE(director.isIdle());
    // A settled resize is reported once; more waiting must not call the handler again.
    stepFor(Director::kResizeSettleSeconds);
    EXPECT_EQ(ended.size(), 1u);

    // Without a handler a settled resize leaves the layout as it was.
    director.setResizeEndedHandler(nullptr);
    director.frameSizeChanged({640, 1136});
    stepFor(Director::kResizeSettleSeconds * 2.0f);
    EXPECT_EQ(director.visibleSize(), Size(640, 1280));
    EXPECT_TRUE(director.isIdle());
}

// Long steps are cut to kLongestStep, and negative or NaN times count as zero, so engine time
// cannot run backwards or become NaN.
TEST(DirectorFrames, AFrameStepTakesRealTimeClampedAndSaysWhetherItDrew) {
    struct StepCase {
        float elapsed;
        double engineTime;
    };
    const StepCase cases[] = {
        {0.02f, 0.02}, {5.0f, Director::kLongestStep}, {-1.0f, 0.0}, {std::nanf(""), 0.0}};
    for (const StepCase& step : cases) {
        StageHarness stage;
        stage.run(Scene::create());
        tilecrest_test::RecordingRenderer renderer;
        Director& director = stage.director();
        director.setRenderer(&renderer);
        EXPECT_TRUE(director.stepFrame(step.elapsed)) << "a new renderer draws";
        EXPECT_NEAR(director.time(), step.engineTime, 1e-6) << step.elapsed;
        // Returning false only means that nothing was drawn; the time still advances, which is why
        // two steps are counted below.
        EXPECT_FALSE(director.stepFrame(step.elapsed)) << "nothing changed";
        director.stopAnimation();
        // With a redraw pending, the false that follows can only come from the stopped animation.
        // That third step adds no time either.
        director.requestRedraw();
        EXPECT_FALSE(director.stepFrame(step.elapsed)) << "stopped";
        EXPECT_NEAR(director.time(), 2 * step.engineTime, 1e-6);
        // The renderer is declared after the stage and so is destroyed before it; the director
        // must not keep the pointer while the harness shuts down.
        director.setRenderer(nullptr);
    }
}

// A scene that writes down when it enters and leaves the stage.
class JournalScene : public Scene {
public:
    // The scene comes back autoreleased, so it has to be handed to the stage or to a transition
    // before a frame drains the pool.
    static JournalScene* create(std::string label, std::vector<std::string>& journal) {
        auto* scene = new JournalScene(std::move(label), journal);
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        journal_.push_back("enter " + label_);
    }
    // Written before the base class leaves the stage, just as the entry is written after the base
    // class has entered, so both entries fall within the scene's time on stage.
    void onExit() override {
        journal_.push_back("exit " + label_);
        Scene::onExit();
    }
    // Marks the release of the last reference, which lets the tests tell leaving the stage from
    // being destroyed.
    ~JournalScene() override { journal_.push_back("gone " + label_); }

private:
    JournalScene(std::string label, std::vector<std::string>& journal)
        : label_(std::move(label)), journal_(journal) {}
    std::string label_;
    // A reference, because the scene may write its last entries while the harness is being
    // destroyed; the journal must outlive the stage.
    std::vector<std::string>& journal_;
};

TEST(DirectorScenes, ReplaceHappensAtTheNextFrameAndReleasesTheOldScene) {
    std::vector<std::string> journal;
    StageHarness stage;
    stage.run(JournalScene::create("a", journal));
    JournalScene* b = JournalScene::create("b", journal);
    stage.director().replaceScene(b);
    EXPECT_EQ(stage.director().nextScene(), b);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a"}));
    stage.stepFrames(1);
    // The old scene leaves before the new one enters but is released only afterwards, so "gone a"
    // comes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "enter b", "gone a"}));
    EXPECT_EQ(stage.runningScene(), b);
}

TEST(DirectorScenes, SlideInEntersTheNewSceneAtOnceHoldsTouchesAndEndsOnTime) {
    std::vector<std::string> journal;
    StageHarness stage;
    stage.run(JournalScene::create("old", journal));
    int touches = 0;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](const engine::Touch&) {
        ++touches;
        return true;
    };
    stage.director().eventDispatcher().addTouchListener(listener, 30);

    JournalScene* incoming = JournalScene::create("new", journal);
    // The transition wraps the incoming scene, which enters when the slide starts, while the old
    // scene stays on stage until the slide ends.
    stage.director().replaceScene(Transition::slideIn(0.2f, incoming, Transition::From::Right));
    stage.stepFrames(1);
    EXPECT_TRUE(stage.director().isInTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter old", "enter new"}));
    stage.tapAt({320, 480});
    EXPECT_EQ(touches, 0); // held off while sliding

    // The frame that started the slide counts towards its time, so 11 more make up the 12.
    stage.stepFrames(11); // 12 frames of 1/60 s = 0.2 s
    EXPECT_FALSE(stage.director().isInTransition());
    EXPECT_EQ(stage.runningScene(), incoming);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter old", "enter new", "exit old", "gone old"}));
    stage.tapAt({320, 480});
    EXPECT_EQ(touches, 1);
}

TEST(DirectorScenes, AChangeDuringASlideEndsTheSlideFirst) {
    std::vector<std::string> journal;
    {
        // The inner scope destroys the harness before the last check, so the journal then holds
        // what the shutdown wrote as well.
        StageHarness stage;
        stage.run(JournalScene::create("old", journal));
        stage.director().replaceScene(
            Transition::slideIn(0.2f, JournalScene::create("sliding", journal), Transition::From::Left));
        stage.stepFrames(2);
        stage.director().replaceScene(JournalScene::create("next", journal));
        // The unfinished slide is completed first: the old scene exits and goes. Then comes an
        // ordinary replacement of "sliding" by "next". Touches, held off by the slide, must be on
        // again.
        stage.stepFrames(1);
        EXPECT_FALSE(stage.director().isInTransition());
        EXPECT_TRUE(stage.director().eventDispatcher().touchesEnabled());
        EXPECT_EQ(journal, (std::vector<std::string>{"enter old", "enter sliding", "exit old", "gone old",
                                                     "exit sliding", "enter next", "gone sliding"}));
        journal.clear();
        // The harness ends in the middle of another slide: both scenes leave the stage and go.
        stage.director().replaceScene(
            Transition::slideIn(0.2f, JournalScene::create("last", journal), Transition::From::Right));
        // One frame starts the slide, which puts both scenes on stage. At shutdown the outgoing
        // scene leaves and goes before the incoming one.
        stage.stepFrames(1);
    }
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter last", "exit next", "gone next", "exit last", "gone last"}));
}

TEST(DirectorScenes, TheIncomingSceneSlidesOverTheOldOneFromTheChosenSide) {
    struct SlideCase {
        Transition::From from;
        float offsetAtQuarter; // three quarters of the visible width still to go
    };
    for (const SlideCase c :
         {SlideCase{Transition::From::Right, 480.0f}, SlideCase{Transition::From::Left, -480.0f}}) {
        StageHarness stage;
        Scene* outgoing = Scene::create();
        auto* oldLayer = engine::ColorLayer::create(engine::Color4B::black());
        outgoing->addChild(oldLayer);
        stage.run(outgoing);
        Scene* incoming = Scene::create();
        auto* newLayer = engine::ColorLayer::create(engine::Color4B::white());
        incoming->addChild(newLayer);
        stage.director().replaceScene(Transition::slideIn(1.0f, incoming, c.from));
        // A quarter of the 1 s slide leaves 0.75 * 640 = 480 units to go, positive from the right
        // and negative from the left.
        stage.director().runFrame(0.25f);

        tilecrest_test::RecordingRenderer renderer;
        stage.director().setRenderer(&renderer);
        // A frame of zero length draws the slide where it stands; the renderer was attached late
        // so that it records this one drawing only.
        stage.director().runFrame(0.0f);
        ASSERT_EQ(renderer.calls.size(), 2u);
        EXPECT_EQ(renderer.calls[0].node, static_cast<const void*>(oldLayer)); // stays put, underneath
        EXPECT_EQ(renderer.calls[0].transform.tx, 0.0f);
        EXPECT_EQ(renderer.calls[1].node, static_cast<const void*>(newLayer));
        EXPECT_NEAR(renderer.calls[1].transform.tx, c.offsetAtQuarter, 1e-3f);
        stage.director().setRenderer(nullptr);
    }
}

TEST(DirectorFrames, StoppedAnimationFreezesTimeAndTheSceneStays) {
    StageHarness stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    int fired = 0;
    scene->scheduleOnce([&] { ++fired; }, 0.1f, "tick");
    stage.director().stopAnimation();
    stage.step(1.0f);
    EXPECT_EQ(fired, 0);
    // The count is still zero because the animation was stopped before the first frame ran.
    EXPECT_EQ(stage.director().frameCount(), 0u);
    EXPECT_EQ(stage.runningScene(), scene);
    stage.director().startAnimation();
    // The timer did not count the stopped second, so it still needs its whole 0.1 s.
    stage.step(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST(DirectorFrames, EachFrameDrainsTheAutoreleasePool) {
    StageHarness stage;
    stage.run(Scene::create());
    // The result is dropped on purpose: the pool holds the only reference, so draining it destroys
    // the node.
    Node::create();
    EXPECT_GT(engine::AutoreleasePool::instance().size(), 0u);
    stage.stepFrames(1);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

TEST(DirectorFrames, AStillSceneIsNotDrawnAgainAndAnAnimatedOneIsDrawnEveryFrame) {
    StageHarness stage;
    Scene* scene = Scene::create();
    auto* layer = engine::ColorLayer::create(engine::Color4B::white());
    scene->addChild(layer);
    stage.run(scene);
    tilecrest_test::RecordingRenderer renderer;
    Director& director = stage.director();
    director.setRenderer(&renderer);

    stage.stepFrames(1);
    EXPECT_EQ(director.framesDrawn(), 1u);
    // Nothing changes: a pending timer, setters given the values the nodes already have.
    scene->scheduleOnce([] {}, 0.5f, "later");
    // Setting a value the node already has must not count as a change, or a still scene would be
    // drawn again.
    layer->setPosition(layer->position());
    layer->setOpacity(layer->opacity());
    stage.stepFrames(10);
    EXPECT_EQ(director.framesDrawn(), 1u);
    EXPECT_EQ(renderer.calls.size(), 1u);
    // Idle is not the same as undrawn: the waiting timer keeps the director busy although no frame
    // is drawn until it fires.
    EXPECT_FALSE(director.isIdle());
    stage.step(0.5f);
    EXPECT_TRUE(director.isIdle());
    EXPECT_EQ(director.framesDrawn(), 1u);

    // An action draws every frame it moves the node, and nothing once it is over.
    layer->runAction(engine::MoveTo::create(0.5f, {100.0f, 0.0f}));
    stage.stepFrames(30);
    // 0.5 s is 30 frames, each moving the layer, on top of the first drawing: 31.
    EXPECT_EQ(director.framesDrawn(), 31u);
    stage.stepFrames(10);
    EXPECT_EQ(director.framesDrawn(), 31u);

    // One change, one frame; a redraw asked for, one frame.
    layer->setColor({0, 0, 255});
    stage.stepFrames(5);
    EXPECT_EQ(director.framesDrawn(), 32u);
    director.requestRedraw();
    stage.stepFrames(5);
    EXPECT_EQ(director.framesDrawn(), 33u);
    // The scene has a single layer to draw, so recorded calls and drawn frames must match.
    EXPECT_EQ(renderer.calls.size(), 33u);
    director.setRenderer(nullptr);
}

TEST(DirectorFrames, TheOverlayIsDrawnOverTheSceneInEveryFrameDrawnAndNoOther) {
    StageHarness stage;
    Scene* scene = Scene::create();
    scene->addChild(engine::ColorLayer::create(engine::Color4B::white()));
    stage.run(scene);
    tilecrest_test::RecordingRenderer renderer;
    Director& director = stage.director();
    director.setRenderer(&renderer);
    std::vector<std::size_t> sceneCallsBefore;
    // Notes how many calls the renderer has had when the overlay runs. Each drawn frame adds one
    // for the layer, so 1, 2, 3 shows that the overlay follows the scene.
    director.setOverlay([&](engine::Renderer&) { sceneCallsBefore.push_back(renderer.calls.size()); });

    stage.stepFrames(3);
    director.requestRedraw();
    stage.stepFrames(3);
    // drawScene draws even though nothing has changed, which makes the third frame after the new
    // renderer's first and the requested one.
    director.drawScene();
    EXPECT_EQ(director.framesDrawn(), 3u);
    EXPECT_EQ(sceneCallsBefore, (std::vector<std::size_t>{1u, 2u, 3u})) << "once a frame, after the scene";
    // Removed before the locals it captures by reference are destroyed.
    director.setOverlay(nullptr);
    director.drawScene();
    EXPECT_EQ(sceneCallsBefore.size(), 3u);
    director.setRenderer(nullptr);
}

// A node that counts its per-frame updates.
class Ticker : public Node {
public:
    static Ticker* create() {
        auto* node = new Ticker();
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        ++frames;
        seconds += dt;
    }
    int frames = 0;
    float seconds = 0.0f;
};

TEST(Scheduler, OneShotTimersAreKeyedAndUpdatesRunEveryFrameOnStage) {
    StageHarness stage;
    Scene* scene = Scene::create();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    std::vector<std::string> fired;
    ticker->scheduleOnce([&] { fired.push_back("first"); }, 0.5f, "key");
    // The same key drops the earlier timer. Had "first" stayed, it would have fired after 0.5 s,
    // where the list must still be empty.
    ticker->scheduleOnce([&] { fired.push_back("replacement"); }, 1.0f, "key"); // replaces
    ticker->scheduleOnce([&] { fired.push_back("cancelled"); }, 0.1f, "other");
    ticker->unschedule("other");
    // The timers and updates were added off stage and count from here: 1 s on stage gives exactly
    // 60 updates.
    stage.run(scene);

    stage.step(0.5f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(ticker->isScheduled("key"));
    stage.step(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"replacement"}));
    EXPECT_FALSE(ticker->isScheduled("key"));
    EXPECT_EQ(ticker->frames, 60);
    EXPECT_NEAR(ticker->seconds, 1.0f, 1e-4f);

    ticker->unscheduleUpdate();
    stage.step(0.5f);
    EXPECT_EQ(ticker->frames, 60);
}

TEST(Scheduler, ATimerMayScheduleAnotherAndRemoveItsOwnNode) {
    StageHarness stage;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    stage.run(scene);
    int chained = 0;
    // Both lambdas refer to locals of the test body, so the inner one stays valid after the outer
    // one has finished and been dropped.
    node->scheduleOnce(
        [&] {
            node->scheduleOnce(
                [&] {
                    ++chained;
                    node->removeFromParent(); // the last reference: the node goes after this call
                },
                0.0f, "second");
        },
        0.1f, "first");
    // A delay of zero still means the next frame, so a timer that schedules another cannot loop
    // within one frame.
    stage.step(0.1f);
    EXPECT_EQ(chained, 0); // entries added during a frame wait for the next
    stage.stepFrames(1);
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(scene->children().empty());
    // The node is gone by now; further frames must not touch it or its timers.
    stage.stepFrames(2);
    EXPECT_EQ(chained, 1);
}

TEST(DirectorReset, DropsSceneTimersActionsAndListeners) {
    std::vector<std::string> journal;
    {
        StageHarness stage;
        stage.run(JournalScene::create("scene", journal));
        stage.director().eventDispatcher().addTouchListener(engine::TouchListener::create(), 29);
        stage.director().setContentScaleFactor(2.0f);
    }
    // The harness has been destroyed, so this looks at the shared director as the next test would
    // find it.
    Director& director = Director::instance();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter scene", "exit scene", "gone scene"}));
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_EQ(director.eventDispatcher().touchListenerCount(), 0u);
    EXPECT_EQ(director.contentScaleFactor(), 1.0f);
}

} // namespace
