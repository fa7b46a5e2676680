/*
 * Checks how the EventDispatcher routes touches and the back key to listeners. A touch is offered
 * to listeners in order of priority, those bound to nodes standing between negative and positive
 * numbers. A listener that returns true from onTouchBegan claims the touch and hears its moves and
 * end, and one that also swallows keeps it from those after it. Handlers write to a Journal, so a
 * test compares the whole sequence of calls, including the silence of listeners that must not be
 * asked.
 */
#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::EventDispatcher;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;
using tilecrest_test::StageHarness;

using Journal = std::vector<std::string>;

// A listener that writes "<name> began/moved/ended" into the journal.
TouchListener* journalingListener(const std::string& name, bool claims, bool swallows, Journal& journal) {
    // Owned by the pool until a dispatcher or a RefPtr takes it.
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(swallows);
    // The name and the claim are copied because the handler outlives this call. The journal is
    // held by reference and must outlive the listener's last event.
    listener->onTouchBegan = [&journal, name, claims](const Touch&) {
        journal.push_back(name + " began");
        return claims;
    };
    listener->onTouchMoved = [&journal, name](const Touch&) { journal.push_back(name + " moved"); };
    listener->onTouchEnded = [&journal, name](const Touch&) { journal.push_back(name + " ended"); };
    return listener;
}

// The table fills this by position, so a new or moved field shifts the meaning of every row that
// names later ones.
struct ListenerSetup {
    std::string name;
    int priority = 0; // 0: bound to a node of the scene with local z-order `z`
    int z = 0;
    bool claims = true;
    // Has an effect when the listener claims as well.
    bool swallows = false;
    bool nodeVisible = true;
    bool enabled = true;
};

struct RoutingCase {
    const char* title;
    std::vector<ListenerSetup> listeners;
    Journal expected; // after one touch: down, one move, up
};

TEST(TouchRouting, PriorityClaimAndSwallowTable) {
    // A row such as {"panel", 29, 0, true, true} reads: priority 29, z-order unused, claims,
    // swallows. Fields left out take the defaults, so {"panel30", 30} claims without swallowing.
    const RoutingCase cases[] = {
        {"29 is asked before 30",
         {{"panel30", 30}, {"panel29", 29}},
         {"panel29 began", "panel30 began", "panel29 moved", "panel30 moved", "panel29 ended",
          "panel30 ended"}},
        {"a swallowing claimer keeps the touch from later listeners",
         {{"scene", 30}, {"panel", 29, 0, true, true}},
         {"panel began", "panel moved", "panel ended"}},
        {"swallowing without claiming lets the touch through",
         {{"scene", 30}, {"panel", 29, 0, false, true}},
         {"panel began", "scene began", "scene moved", "scene ended"}},
        {"only claimers hear moves and ends",
         {{"first", 10, 0, false}, {"second", 20}},
         {"first began", "second began", "second moved", "second ended"}},
        {"equal priorities go in the order added",
         {{"a", 30, 0, false}, {"b", 30, 0, false}},
         {"a began", "b began"}},
        {"negative, then scene graph, then positive",
         {{"positive", 1, 0, false}, {"graph", 0, 0, false}, {"negative", -1, 0, false}},
         {"negative began", "graph began", "positive began"}},
        {"scene-graph listeners front-most first",
         {{"back", 0, 1, false}, {"front", 0, 2, false}, {"behind", 0, -1, false}},
         {"front began", "back began", "behind began"}},
        {"hidden nodes and disabled listeners are not asked",
         {{"hidden", 0, 1, true, true, false}, {"off", 30, 0, true, true, true, false}, {"on", 31}},
         {"on began", "on moved", "on ended"}},
    };
    for (const RoutingCase& c : cases) {
        // Adds the case's title to a failure, as the comparison below is the same line for all
        // cases.
        SCOPED_TRACE(c.title);
        // A new stage for each case, so no listener is left over from the one before.
        StageHarness stage;
        Scene* scene = Scene::create();
        stage.run(scene);
        EventDispatcher& dispatcher = stage.director().eventDispatcher();
        Journal journal;
        for (const ListenerSetup& setup : c.listeners) {
            TouchListener* listener = journalingListener(setup.name, setup.claims, setup.swallows, journal);
            listener->setEnabled(setup.enabled);
            // Zero is not passed as a number: it marks a listener that takes its turn from its
            // node's place in the scene.
            if (setup.priority != 0) {
                dispatcher.addTouchListener(listener, setup.priority);
                continue;
            }
            Node* node = Node::create();
            node->setVisible(setup.nodeVisible);
            // The z-order decides the turn, the highest first, which is the reverse of the drawing
            // order.
            scene->addChild(node, setup.z);
            dispatcher.addTouchListener(listener, node);
        }
        stage.touchDownAt({100, 100});
        stage.touchMoveAt({110, 100});
        // Lifting at a new place gives an end without another move, so each claimer has one
        // "moved" line.
        stage.touchUpAt({120, 100});
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(TouchRouting, EveryEventCarriesItsCurrentPreviousAndStartLocation) {
    StageHarness stage({640, 1136});
    stage.run(Scene::create());
    // Holds copies, so each entry keeps the locations as they were at its own event.
    std::vector<Touch> seen;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch& touch) {
        seen.push_back(touch);
        return true;
    };
    listener->onTouchMoved = [&](const Touch& touch) { seen.push_back(touch); };
    listener->onTouchEnded = [&](const Touch& touch) { seen.push_back(touch); };
    stage.director().eventDispatcher().addTouchListener(listener, 30);

    // Screen pixels: the bottom-left pixel is the visible origin, the top-right one the far corner of the
    // 640 x 1136 visible area.
    stage.touchDown({0, 1136});
    // The screen's middle: y is flipped, 1136 - 568 = 568.
    stage.touchMove({320, 568});
    stage.touchUp({640, 0});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0].location.x, 0.0f, 1e-3f);
    EXPECT_NEAR(seen[0].location.y, 0.0f, 1e-3f);
    // A new touch has no earlier place, so the previous location equals the current one instead of
    // being left at zero.
    EXPECT_EQ(seen[0].previousLocation, seen[0].location);
    EXPECT_NEAR(seen[1].location.x, 320.0f, 1e-3f);
    EXPECT_NEAR(seen[1].location.y, 568.0f, 1e-3f);
    EXPECT_EQ(seen[1].previousLocation, seen[0].location);
    // Previous means one event back, not the start, which is checked apart below.
    EXPECT_EQ(seen[2].previousLocation, seen[1].location);
    EXPECT_NEAR(seen[2].location.x, 640.0f, 1e-3f);
    EXPECT_NEAR(seen[2].location.y, 1136.0f, 1e-3f);
    // The start stays fixed for the whole life of the touch.
    EXPECT_EQ(seen[2].startLocation, seen[0].location);
}

TEST(TouchRouting, ListenersAddedOrRemovedInsideHandlersAreSafe) {
    StageHarness stage;
    stage.run(Scene::create());
    EventDispatcher& dispatcher = stage.director().eventDispatcher();
    Journal journal;
    // Not added to the dispatcher yet, so this reference keeps it alive until the first handler
    // adds it.
    RefPtr<TouchListener> late(journalingListener("late", false, false, journal));
    TouchListener* second = journalingListener("second", true, false, journal);

    // The first listener adds one and removes another (and itself) while the touch is being routed.
    TouchListener* first = TouchListener::create();
    first->onTouchBegan = [&](const Touch&) {
        journal.push_back("first began");
        // The touch being routed is not offered to it, although its priority of 40 comes after
        // both others. It is first asked at the next touch.
        dispatcher.addTouchListener(late.get(), 40);
        return false;
    };
    first->onTouchEnded = [](const Touch&) {};
    dispatcher.addTouchListener(first, 10);
    dispatcher.addTouchListener(second, 20);
    // Replaces the journaling handler set when second was made.
    second->onTouchMoved = [&](const Touch&) {
        journal.push_back("second moved, leaves");
        dispatcher.removeTouchListener(second); // removes itself from inside its own handler
        // first is no longer asked either, so the second touch does not add late again.
        dispatcher.removeTouchListener(first);
    };

    stage.touchDownAt({1, 1});
    stage.touchMoveAt({2, 2});
    stage.touchUpAt({3, 3}); // second was removed: it hears no end
    stage.touchDownAt({4, 4});
    // Touch one asks first and second, and second claims it. Its move removes both, its end finds
    // nobody, and touch two meets late alone.
    EXPECT_EQ(journal, (Journal{"first began", "second began", "second moved, leaves", "late began"}));
    EXPECT_EQ(dispatcher.touchListenerCount(), 1u);
}

TEST(TouchRouting, SceneGraphListenersHearNothingOffStageAndGoWithTheirNode) {
    StageHarness stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    EventDispatcher& dispatcher = stage.director().eventDispatcher();
    Journal journal;
    Node* node = Node::create();
    // Binding is allowed before the node has a scene. The listener just stays silent until then.
    dispatcher.addTouchListener(journalingListener("node", true, true, journal), node);
    stage.tapAt({5, 5});
    EXPECT_TRUE(journal.empty()); // not on stage
    scene->addChild(node);
    stage.tapAt({5, 5});
    // A tap is a press and a release, with no move. The node has no size set and still hears it,
    // so checking whether a touch lies on the node is up to the handler.
    EXPECT_EQ(journal, (Journal{"node began", "node ended"}));
    node->removeFromParent();
    stage.stepFrames(1); // the node is released with the frame's pool
    // The listener's entry goes with its node, without a call to removeTouchListener.
    EXPECT_EQ(dispatcher.touchListenerCount(), 0u);
}

TEST(TouchRouting, ANodeThatIsNotDrawnTakesNoTouch) {
    StageHarness stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    EventDispatcher& dispatcher = stage.director().eventDispatcher();
    Journal journal;
    Node* parent = Node::create();
    Node* node = Node::create();
    scene->addChild(parent);
    parent->addChild(node);
    dispatcher.addTouchListener(journalingListener("node", true, true, journal), node);
    struct Case {
        const char* what;
        // Puts one obstacle in the way. The loop clears it again.
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"hidden", [&] { node->setVisible(false); }},
        {"parent hidden", [&] { parent->setVisible(false); }},
        {"scaled to nothing", [&] { node->setScale(0.0f); }},
        {"parent flat in x", [&] { parent->setScale(0.0f, 1.0f); }},
        {"parent flat in y", [&] { parent->setScale(1.0f, 0.0f); }},
    };
    // Each round taps twice: once hidden, expecting silence, then restored, expecting the touch.
    // The second tap shows that the listener was skipped, not removed.
    for (const Case& c : cases) {
        c.hide();
        stage.tapAt({5, 5});
        EXPECT_TRUE(journal.empty()) << c.what;
        // Undoes all four settings, whichever one the case changed, so the cases do not depend on
        // their order.
        node->setVisible(true);
        parent->setVisible(true);
        node->setScale(1.0f);
        parent->setScale(1.0f);
        stage.tapAt({5, 5});
        EXPECT_EQ(journal, (Journal{"node began", "node ended"})) << c.what;
        journal.clear();
    }
}

TEST(TouchRouting, DisabledTouchesIgnoreNewFingersButEndClaimedOnes) {
    StageHarness stage;
    stage.run(Scene::create());
    EventDispatcher& dispatcher = stage.director().eventDispatcher();
    Journal journal;
    dispatcher.addTouchListener(journalingListener("l", true, false, journal), 30);
    // Finger 0 is claimed before touches are switched off.
    stage.touchDownAt({1, 1}, 0);
    dispatcher.setTouchesEnabled(false);
    // Finger 1 arrives while they are off, so it is offered to nobody and its release is silent
    // too.
    stage.touchDownAt({2, 2}, 1);
    stage.touchUpAt({2, 2}, 1);
    // The claimer still gets its end, so a pressed button is not left pressed when touches are
    // disabled.
    stage.touchUpAt({1, 1}, 0);
    EXPECT_EQ(journal, (Journal{"l began", "l ended"}));
}

TEST(KeyboardRouting, BackKeyReachesListenersWhoseOwnerIsOnStage) {
    StageHarness stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Journal journal;
    // Adds a listener that notes its name when the back key is released. The owner decides whether
    // it is asked, and null means it belongs to no node.
    auto listen = [&](const std::string& name, Node* owner) {
        engine::KeyboardListener* listener = engine::KeyboardListener::create();
        listener->onKeyReleased = [&journal, name](engine::Key key) {
            if (key == engine::Key::Back)
                journal.push_back(name);
        };
        stage.director().eventDispatcher().addKeyboardListener(listener, owner);
    };
    listen("scene", scene);
    // This owner is never added to the scene, so its listener must stay silent.
    listen("offstage", Node::create());
    listen("global", nullptr);
    stage.pressBack();
    // Both listeners hear the one press: unlike a claimed and swallowed touch, the key does not
    // stop at the first.
    EXPECT_EQ(journal, (Journal{"scene", "global"}));
}

} // namespace
