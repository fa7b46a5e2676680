/*
 * Checks timed actions by running them on a node of a live stage and reading the node's state
 * after known amounts of time. The easing curves come first, as plain functions without a node.
 * The other tests share a fixture that puts a fresh node on a running scene; they start actions
 * with runAction, move time on in 1/60 s frames or in single long ones, then compare positions,
 * opacity, call counts or the number of actions still running. Long frames show how time spills
 * from one part of a sequence into the next.
 */
#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/Easing.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Parallel.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintTo.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Callback;
using engine::Delay;
using engine::Easing;
using engine::MoveTo;
using engine::Node;
using engine::Scene;
using engine::Sequence;
using engine::Vec2;
using tilecrest_test::StageHarness;

// Just the half-way value varies by curve; start 0 and end 1 are checked for the whole table.
struct EasingCase {
    const char* name;
    Easing easing;
    float atHalf;
};

TEST(Easing, EachCurveAtStartMiddleAndEnd) {
    const EasingCase cases[] = {
        {"linear", Easing::linear(), 0.5f},
        // t^2 ((s+1) t - s) with s = 1.70158: dips below 0 before moving
        {"back in", Easing::backIn(), -0.0876975f},
        // (t-1)^2 ((s+1)(t-1) + s) + 1: beyond 1 before settling
        {"back out", Easing::backOut(), 1.0876975f},
        {"sine in", Easing::sineIn(), 0.2928932f},   // 1 - cos(pi/4)
        {"sine out", Easing::sineOut(), 0.7071068f}, // sin(pi/4)
        {"in rate 2", Easing::in(2.0f), 0.25f},
        {"in rate 3", Easing::in(3.0f), 0.125f},
        {"out rate 2", Easing::out(2.0f), 0.7071068f}, // 0.5^(1/2)
        {"out rate 3", Easing::out(3.0f), 0.7937005f}, // 0.5^(1/3)
    };
    for (const EasingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.easing.apply(0.0f), 0.0f);
        EXPECT_NEAR(c.easing.apply(0.5f), c.atHalf, 1e-6f);
        EXPECT_EQ(c.easing.apply(1.0f), 1.0f);
    }
    // Back-in at 0.2 gives 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046; back-out at 0.8 mirrors
    // it at about 1.046.
    EXPECT_LT(Easing::backIn().apply(0.2f), 0.0f);
    EXPECT_GT(Easing::backOut().apply(0.8f), 1.0f);
}

// A node on a running scene, for actions to run on.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        // Nodes from create are autoreleased and the next frame drains the pool, so the node must
        // join its scene before time is stepped.
        node = Node::create();
        scene->addChild(node);
        stage.run(scene);
    }

    StageHarness stage;
    // Not owned: the scene keeps the node alive, so this is stale once a test removes the node.
    Node* node = nullptr;
};

// Values such as 333.3 have no exact float form, so start plus difference can miss them by a
// rounding error. The comparisons without tolerance rely on the last step setting the target
// itself.
TEST_F(ActionTest, EveryTimedActionEndsExactlyOnItsTarget) {
    node->setPosition(0.1f, 0.7f);
    node->runAction(MoveTo::create(0.5f, {333.3f, -0.3f})->eased(Easing::backOut()));
    node->runAction(engine::ScaleTo::create(0.5f, 0.3f, 1.7f)->eased(Easing::sineIn()));
    node->runAction(engine::FadeTo::create(0.5f, 7));
    node->runAction(engine::TintTo::create(0.5f, {1, 2, 3})->eased(Easing::in(3.0f)));
    stage.step(0.2f);
    EXPECT_GT(node->position().x, 0.1f);
    EXPECT_LT(node->opacity(), 255);
    stage.step(0.35f); // uneven frames: the last one oversteps
    EXPECT_EQ(node->position(), Vec2(333.3f, -0.3f));
    EXPECT_EQ(node->scaleX(), 0.3f);
    EXPECT_EQ(node->scaleY(), 1.7f);
    EXPECT_EQ(node->opacity(), 7);
    EXPECT_EQ(node->color(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, BackOutOvershootsThePositionBeforeSettling) {
    node->runAction(MoveTo::create(1.0f, {100, 0})->eased(Easing::backOut()));
    float furthest = 0.0f;
    // Sampled after each frame because the overshoot is gone again by the end.
    for (int frame = 0; frame < 60; ++frame) {
        stage.stepFrames(1);
        furthest = std::max(furthest, node->position().x);
    }
    EXPECT_GT(furthest, 105.0f); // about 110 at the peak
    EXPECT_EQ(node->position().x, 100.0f);
}

TEST_F(ActionTest, AMoveInStepsChangesTheNodeOnlyWhenItCrossesAStep) {
    // A slow bob: 6.5 points down in a second, in steps of half a point, repeated as a loop repeats it.
    node->setPosition(10.25f, 20.0f);
    node->runAction(engine::RepeatForever::create(
        Sequence::create({MoveTo::create(1.0f, {10.25f, 13.5f})->inStepsOf(0.5f)->eased(Easing::in(1.0f)),
                          MoveTo::create(1.0f, {10.25f, 20.0f})->inStepsOf(0.5f)})));
    int changedFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // The count is shared by all nodes; it works here because just this one changes during the
        // run.
        const std::uint64_t before = Node::changeCount();
        stage.stepFrames(1);
        changedFrames += Node::changeCount() != before ? 1 : 0;
        // The offset is counted in steps from the start. Multiples of 0.5 are exact in float, so
        // no tolerance is needed. x stays at 10.25, which is no multiple of 0.5, so positions are
        // not snapped to a fixed grid.
        const float offset = (20.0f - node->position().y) / 0.5f;
        EXPECT_EQ(offset, std::round(offset)) << "frame " << frame;
        EXPECT_EQ(node->position().x, 10.25f);
    }
    // 13 steps each way (the last landing on the end), not a change every one of the 120 frames.
    EXPECT_LE(changedFrames, 27);
    // 6.5 / 0.5 is 13 changes down and 13 up, so 26 are expected; the bounds leave a little room
    // for rounding.
    EXPECT_GE(changedFrames, 24);
    EXPECT_EQ(node->position(), Vec2(10.25f, 20.0f));
}

TEST_F(ActionTest, SequencePartsStartWhenTheOnesBeforeThemAreDone) {
    std::vector<std::string> journal;
    node->runAction(Sequence::create({
        Delay::create(0.5f),
        Callback::create(
            [&] { journal.push_back("after delay at x=" + std::to_string(int(node->position().x))); }),
        MoveTo::create(0.5f, {100, 0}),
        Callback::create([&] { journal.push_back("after move"); }),
    }));
    // The move takes its start position when it starts, after the delay.
    node->setPosition(40, 0);
    // Two frames of 0.25 s use up the delay exactly, so the move gets no time before the third,
    // which is half of it: 60 + 0.5 * (100 - 60) = 80.
    stage.director().runFrame(0.25f);
    node->setPosition(60, 0);
    stage.director().runFrame(0.25f); // delay over: the call-back runs in the same step
    EXPECT_EQ(journal, (std::vector<std::string>{"after delay at x=60"}));
    stage.director().runFrame(0.25f);
    EXPECT_NEAR(node->position().x, 80.0f, 1e-3f); // half-way from 60, not from 40 or 0
    stage.director().runFrame(0.25f);
    EXPECT_EQ(journal.back(), "after move");
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, TimeLeftByOnePartFlowsIntoTheNext) {
    node->runAction(Sequence::create({Delay::create(0.1f), MoveTo::create(1.0f, {100, 0})}));
    stage.director().runFrame(0.6f); // 0.1 delay + 0.5 of the move
    EXPECT_NEAR(node->position().x, 50.0f, 1e-3f);
    // Nested sequences pass the remainder on as well.
    node->setPosition(0, 0);
    // The first move still has 0.5 s to go and ends during the next frame, so both sequences drive
    // x and only y is checked.
    node->runAction(
        Sequence::create({Sequence::create({Delay::create(0.2f)}), MoveTo::create(1.0f, {0, 100})}));
    stage.director().runFrame(0.7f); // 0.2 of inner delay, then 0.5 of the move
    EXPECT_NEAR(node->position().y, 50.0f, 1e-3f);
}

TEST_F(ActionTest, DelayAndCallbackTimingAtSixtyFrames) {
    int calls = 0;
    node->runAction(Sequence::create({Delay::create(1.5f), Callback::create([&] { ++calls; })}));
    // 89 frames are about 1.483 s, just short of the delay.
    stage.stepFrames(89);
    EXPECT_EQ(calls, 0);
    stage.stepFrames(1); // 90 frames of 1/60 s: 1.5 s
    EXPECT_EQ(calls, 1);
    stage.stepFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, ParallelRunsPartsTogetherUntilTheLongestEnds) {
    int calls = 0;
    node->runAction(Sequence::create({
        engine::Parallel::create({MoveTo::create(0.2f, {10, 0}), engine::FadeTo::create(0.4f, 0)}),
        Callback::create([&] { ++calls; }),
    }));
    // At 0.3 s the move is over but the fade runs until 0.4 s, so the group is unfinished and the
    // call-back behind it waits.
    stage.director().runFrame(0.3f);
    EXPECT_EQ(node->position().x, 10.0f);
    EXPECT_GT(node->opacity(), 0);
    EXPECT_EQ(calls, 0);
    stage.director().runFrame(0.1f);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmUntilStopped) {
    int beats = 0;
    node->runAction(engine::RepeatForever::create(
        Sequence::create({Delay::create(0.25f), Callback::create([&] { ++beats; })})));
    stage.step(1.0f);
    EXPECT_EQ(beats, 4);
    // 0.6 s is two rounds of 0.25 s with 0.1 s over, so time left by one round has to carry into
    // the next.
    stage.director().runFrame(0.6f); // one long frame holds two beats
    EXPECT_EQ(beats, 6);
    node->stopAllActions();
    stage.step(1.0f);
    EXPECT_EQ(beats, 6);
}

TEST_F(ActionTest, ACallbackMayStopItsOwnSequenceAndRemoveItsNode) {
    bool movedOn = false;
    node->runAction(Sequence::create({
        Callback::create([&] { node->removeFromParent(); }), // the last reference to the node goes
        Callback::create([&] { movedOn = true; }),
    }));
    // The sequence must notice that it was stopped before going on to its second call-back. The
    // node pointer is stale after the first frame, so the checks use only the flag and the scene.
    stage.stepFrames(2);
    EXPECT_FALSE(movedOn);
    EXPECT_TRUE(stage.runningScene()->children().empty());
}

TEST_F(ActionTest, ACloneRunsAgainFromTheStart) {
    // The RefPtr keeps the original alive after its run, so it can still be cloned. Rate 2 puts
    // the clone at 100 * 0.5^2 = 25 half-way.
    engine::RefPtr<engine::TimedAction> move(MoveTo::create(1.0f, {100, 0})->eased(Easing::in(2.0f)));
    node->runAction(move.get());
    stage.step(1.0f);
    node->setPosition(0, 0);
    node->runAction(move->clone());
    stage.director().runFrame(0.5f);
    EXPECT_NEAR(node->position().x, 25.0f, 1e-3f); // eased like the original
}

TEST_F(ActionTest, StopActionRemovesJustThatOne) {
    engine::Action* move = node->runAction(MoveTo::create(1.0f, {100, 0}));
    node->runAction(engine::FadeTo::create(1.0f, 0));
    stage.director().runFrame(0.5f);
    // Stopping leaves x where it was, at 50, instead of finishing the move; the fade goes on.
    node->stopAction(move);
    stage.director().runFrame(0.25f);
    EXPECT_NEAR(node->position().x, 50.0f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

} // namespace
