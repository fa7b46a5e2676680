/*
 * Exercises the scene graph through its public calls: placing and converting points, drawing
 * order, clipping, going on and off stage, ownership, and the colour layer and shape nodes. Each
 * test builds a StageHarness first, then makes nodes with create(), which leaves them to the
 * autorelease pool, so a node must get a parent or a RefPtr before the pool drains. Drawing is
 * checked by visiting a scene with a RecordingRenderer and reading its calls back, and stage
 * changes by a shared journal or by running frames of a fixed length.
 */
#include "engine/scene/Node.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/RecordingRenderer.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AutoreleasePool;
using engine::ClippingNode;
using engine::Color4B;
using engine::ColorLayer;
using engine::Layer;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using tilecrest_test::RecordingRenderer;
using tilecrest_test::StageHarness;

// The tolerance of 1e-3 absorbs the rounding that builds up when points go through several scales
// and offsets, or through an inverted transform.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Compares the lower-left corner and the size, so a failure tells a misplaced box from one of the
// wrong size.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// A node that writes down its enter and exit calls.
class Watched : public Node {
public:
    // The constructor is private, so this is the way to get a Watched. The caller receives a
    // pointer owned by the pool, and the journal is kept by reference, so it must still exist
    // whenever the node enters or exits.
    static Watched* create(std::string label, std::vector<std::string>& journal) {
        auto* node = new Watched(std::move(label), journal);
        node->autorelease();
        return node;
    }
    // The base call comes first and enters the children, so a child's line stands before its
    // parent's.
    void onEnter() override {
        Node::onEnter();
        journal_.push_back("enter " + label_);
    }
    // The line is written before the base call, so a parent's exit stands before those of its
    // children. Swapping the two statements would reverse the order the stage test expects.
    void onExit() override {
        journal_.push_back("exit " + label_);
        Node::onExit();
    }

private:
    Watched(std::string label, std::vector<std::string>& journal)
        : label_(std::move(label)), journal_(journal) {}
    std::string label_;
    // Shared by all the nodes of a test, which is what makes the order between nodes visible.
    std::vector<std::string>& journal_;
};

TEST(NodeGeometry, PositionPlacesTheAnchorAndScaleTurnsAboutIt) {
    StageHarness stage;
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    // The anchor is half the size, so the corner lies at 200 - 50 = 150 and 300 - 25 = 275.
    expectNear(node->boundingBox(), Rect(150, 275, 100, 50));
    node->setScale(2.0f, 0.5f);
    // The scaled size is 200 x 25. Half of it is taken off the unchanged position: 200 - 100 = 100
    // and 300 - 12.5 = 287.5.
    expectNear(node->boundingBox(), Rect(100, 287.5f, 200, 25));
    expectNear(node->convertToWorldSpace({50, 25}), {200, 300}); // the anchor stays put
}

TEST(NodeGeometry, LayersArePlacedByTheirCornerButScaleAboutTheirAnchor) {
    StageHarness stage;
    Layer* layer = Layer::create();
    // A layer starts with the size of the design area, not with an empty one as a base for its
    // anchor.
    EXPECT_EQ(layer->contentSize(), Size(640, 960));
    EXPECT_EQ(layer->anchorPoint(), Vec2(0.5f, 0.5f));
    layer->setContentSize({200, 100});
    layer->setPosition(10, 20);
    // With a plain node the anchor (0.5, 0.5) would move the corner to (-90, -30). A layer's
    // position is its corner whatever the anchor says.
    expectNear(layer->boundingBox(), Rect(10, 20, 200, 100));
    layer->setScale(0.5f);
    // The centre is (10 + 100, 20 + 50). Half the scaled size, (50, 25), is taken off it to give
    // (60, 45).
    expectNear(layer->boundingBox(), Rect(60, 45, 100, 50)); // shrinks towards its centre (110, 70)
}

TEST(NodeGeometry, ConversionsFollowTheWholeChainOfParents) {
    StageHarness stage;
    // The scene is never run here: conversions need the chain of parents, not a place on stage.
    Scene* scene = Scene::create();
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2.0f);
    Node* inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(20, 30);
    inner->setScale(0.5f, 3.0f);
    scene->addChild(outer);
    outer->addChild(inner);

    // inner (0,0) -> outer space (20 - 2.5, 30 - 15) -> world 100 + 2 * that.
    expectNear(inner->convertToWorldSpace({0, 0}), {135, 130});
    // (10, 10) lies (5, 5) from the anchor, which inner's scale turns into (2.5, 15). That is
    // (22.5, 45) in outer's space and 100 + 2 * that in the world.
    expectNear(inner->convertToWorldSpace({10, 10}), {145, 190});
    // The way back: (140, 160) is (20, 30) in outer's space, which is inner's position and so its
    // anchor, (5, 5) in its own units.
    expectNear(inner->convertToNodeSpace({140, 160}).value(), {5, 5});
    const Vec2 world(321.5f, -17.25f);
    // A point outside both nodes with a negative part survives the round trip, so conversion does
    // not clamp to the node's area.
    expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(world).value()), world);
    expectNear(inner->boundingBox(), Rect(17.5f, 15, 5, 30)); // in outer's space, not the world's
}

TEST(NodeGeometry, NoPointConvertsIntoANodeScaledToNothing) {
    // A panel that has not grown yet covers no point: nothing may be read as lying on it.
    StageHarness stage;
    Scene* scene = Scene::create();
    Node* outer = Node::create();
    Node* inner = Node::create();
    scene->addChild(outer);
    outer->addChild(inner);
    // One flat axis is enough: the product of the two scales is zero, so the transform has no
    // inverse.
    for (Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        outer->setScale(scale.x, scale.y);
        // inner keeps its own scale of 1 and fails because of its parent. The result is an empty
        // optional, which callers must test before using the point.
        EXPECT_FALSE(inner->convertToNodeSpace({10, 10}).has_value()) << scale.x << " x " << scale.y;
        EXPECT_FALSE(outer->convertToNodeSpace({10, 10}).has_value()) << scale.x << " x " << scale.y;
    }
    // The refusal depends on the current scale alone, so conversion works again once the parent
    // has an area.
    outer->setScale(1.0f);
    EXPECT_TRUE(inner->convertToNodeSpace({10, 10}).has_value());
}

TEST(NodeGeometry, ScreenPixelsReachANodeBetweenTheBars) {
    // 800 x 960 is wider than 2:3: the 640 x 960 visible area sits between bars 80 pixels wide.
    StageHarness stage({800, 960});
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setPosition(100, 50);
    scene->addChild(layer);
    // Pixel y grows downwards and design y upwards, so pixel (80, 960) is design (0, 0). Taking
    // off the layer's position (100, 50) leaves (-100, -50).
    expectNear(layer->convertToNodeSpace(stage.director().frameToDesign({80, 960})).value(), {-100, -50});
    // The middle of the screen is design (320, 480), less (100, 50).
    expectNear(layer->convertToNodeSpace(stage.director().frameToDesign({400, 480})).value(), {220, 430});
    // Pixel 0 lies in the left bar, at design x = -80. It is still converted, not pulled to the
    // edge of the visible area.
    expectNear(layer->convertToNodeSpace(stage.director().frameToDesign({0, 960})).value(), {-180, -50});
}

TEST(NodeTree, ChildrenDrawByZOrderThenArrivalAndTheParentBetweenNegativeAndPositive) {
    StageHarness stage;
    Scene* scene = Scene::create();
    auto* parent = ColorLayer::create(Color4B::black(), 10, 10);
    auto* front = ColorLayer::create(Color4B::white(), 1, 1);
    auto* firstTie = ColorLayer::create(Color4B::white(), 1, 1);
    auto* secondTie = ColorLayer::create(Color4B::white(), 1, 1);
    auto* behind = ColorLayer::create(Color4B::white(), 1, 1);
    auto* hidden = ColorLayer::create(Color4B::white(), 1, 1);
    // Its z-order of 2 would put it between secondTie and front if it were drawn.
    hidden->setVisible(false);
    scene->addChild(parent);
    parent->addChild(front, 5);
    parent->addChild(firstTie, 1);
    parent->addChild(behind, -1);
    // Added after behind but with the same z-order as firstTie, so arrival decides between the
    // two.
    parent->addChild(secondTie, 1);
    parent->addChild(hidden, 2);

    RecordingRenderer renderer;
    scene->visit(renderer, engine::Transform::identity());
    // The plain scene records no call of its own, and the hidden layer is absent.
    const std::vector<const void*> expected = {behind, parent, firstTie, secondTie, front};
    // Stops the test here on a wrong count, so the loop cannot index past the recorded calls.
    ASSERT_EQ(renderer.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(renderer.calls[i].node, expected[i]) << "call " << i;
}

TEST(NodeTree, ClippingNodeWrapsItsChildrenAndTakesItsStencilOnStage) {
    StageHarness stage;
    Scene* scene = Scene::create();
    Node* stencil = engine::DrawNode::create();
    ClippingNode* clipper = ClippingNode::create(stencil);
    clipper->setPosition(5, 6);
    auto* content = ColorLayer::create(Color4B::white(), 3, 3);
    clipper->addChild(content);
    scene->addChild(clipper);
    stage.run(scene);
    // The stencil was handed to create(), not to addChild(), yet it enters together with its
    // clipper.
    EXPECT_TRUE(stencil->isRunning());

    RecordingRenderer renderer;
    scene->visit(renderer, engine::Transform::identity());
    // The clip opens, the content is drawn, the clip closes. The stencil does not show up as a
    // drawing call between them.
    ASSERT_EQ(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls[0].kind, "begin-clip");
    // The clipper's own position has to be in the transform passed on, or the clip would be cut at
    // the wrong place.
    EXPECT_FLOAT_EQ(renderer.calls[0].transform.tx, 5);
    EXPECT_EQ(renderer.calls[1].node, static_cast<const void*>(content));
    EXPECT_EQ(renderer.calls[2].kind, "end-clip");

    clipper->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
}

TEST(NodeStage, EnterAndExitReachEveryNodeAlsoThoseAddedLater) {
    StageHarness stage;
    std::vector<std::string> journal;
    Scene* scene = Scene::create();
    Watched* parent = Watched::create("parent", journal);
    // Linked before the parent has a scene, so both must enter later, when the scene runs.
    parent->addChild(Watched::create("child", journal));
    scene->addChild(parent);
    EXPECT_TRUE(journal.empty()); // not on stage yet

    stage.run(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter child", "enter parent"}));
    journal.clear();
    // The parent is already running, so addChild enters the new node at once, without waiting for
    // a frame.
    parent->addChild(Watched::create("late", journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter late"}));
    journal.clear();

    stage.director().replaceScene(Scene::create());
    stage.stepFrames(1);
    // The parent writes first, then its children in the order they were added, the late one
    // included.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit child", "exit late"}));
}

TEST(NodeStage, ActionsAndTimersWaitForTheStagePauseOffItAndDropOnRemoval) {
    StageHarness stage;
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    Node* node = Node::create();
    holder->addChild(node);
    scene->addChild(holder);
    int fired = 0;
    // The move covers 100 units in one second, so each 0.25 s spent on stage adds 25 to x.
    node->runAction(engine::MoveTo::create(1.0f, {100, 0}));
    node->scheduleOnce([&] { ++fired; }, 0.5f, "timer");
    RefPtr<Scene> keep(scene); // survives the frame's pool while off stage

    // Set up before the scene runs: nothing moves, nothing counts down.
    stage.director().runFrame(0.25f);
    EXPECT_EQ(node->position(), Vec2(0, 0));

    stage.run(scene);
    stage.director().runFrame(0.25f);
    EXPECT_NEAR(node->position().x, 25.0f, 1e-3f);

    // Off the stage (its scene replaced): paused, kept.
    stage.director().replaceScene(Scene::create());
    // This half second would carry x to 75 and fire the timer if time off stage counted.
    stage.director().runFrame(0.5f);
    EXPECT_FALSE(node->isRunning());
    // Leaving with a replaced scene keeps the action, unlike the removal at the end of this test.
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_NEAR(node->position().x, 25.0f, 1e-3f);
    EXPECT_EQ(fired, 0);

    stage.director().replaceScene(scene);
    stage.director().runFrame(0.25f);
    // The move resumes where it paused: 0.25 s before and 0.25 s after make half of the way.
    EXPECT_NEAR(node->position().x, 50.0f, 1e-3f);
    EXPECT_EQ(fired, 1); // 0.25 + 0.25 on stage

    // Taken out of the tree with its parent: dropped, for the whole subtree.
    node->runAction(engine::Delay::create(5.0f));
    node->scheduleOnce([&] { ++fired; }, 0.1f, "again");
    // The scene's reference goes with the removal. This one keeps holder alive, and through it
    // node, which is still asked below.
    RefPtr<Node> keepHolder(holder);
    holder->removeFromParent();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FALSE(node->isScheduled("again"));
}

TEST(NodeOwnership, FactoriesAutoreleaseAndParentsRetain) {
    StageHarness stage;
    Node* parent = Node::create();
    Node* child = Node::create();
    EXPECT_TRUE(AutoreleasePool::instance().contains(child));
    // Taken before the drain, which would otherwise give up the parent's last reference and
    // destroy it.
    RefPtr<Node> keepParent(parent);
    parent->addChild(child);
    // Drops the pool's references, so the counts below show the lasting owners alone.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(parent->referenceCount(), 1); // only keepParent
    EXPECT_EQ(child->referenceCount(), 1);  // only its parent

    // Without this the child would be destroyed by removeChild and could not be inspected
    // afterwards.
    RefPtr<Node> keepChild(child);
    parent->removeChild(child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_TRUE(parent->children().empty());
}

TEST(NodeOwnership, AChildWithAParentIsNotAddedTwice) {
    StageHarness stage;
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child); // logged and refused
    // The refusal leaves the first link whole. To move a child, take it out of its old parent
    // first.
    EXPECT_EQ(child->parent(), first);
    EXPECT_TRUE(second->children().empty());
}

TEST(ColorLayerTest, OpacityIsTheColoursAlphaAndSizeDefaultsToTheDesign) {
    StageHarness stage;
    ColorLayer* layer = ColorLayer::create({10, 20, 30, 128});
    EXPECT_EQ(layer->opacity(), 128);
    EXPECT_EQ(layer->fillColor(), (Color4B{10, 20, 30, 128}));
    EXPECT_EQ(layer->contentSize(), Size(640, 960));
    layer->setOpacity(64);
    // Opacity and the fill's alpha are one value seen from two sides, so setting either must show
    // in the other.
    EXPECT_EQ(layer->fillColor().a, 64);
    EXPECT_EQ(ColorLayer::create(Color4B::black(), 50, 60)->contentSize(), Size(50, 60));
}

TEST(DrawNodeTest, ShapesAccumulateUntilCleared) {
    StageHarness stage;
    engine::DrawNode* shapes = engine::DrawNode::create();
    // Taken before drawing and compared just for being different: the tests promise no particular
    // step per shape.
    const unsigned before = shapes->revision();
    shapes->drawSolidCircle({1, 2}, 3, {1, 0, 0, 1});
    shapes->drawSegment({0, 0}, {10, 0}, 2, {0, 1, 0, 1});
    ASSERT_EQ(shapes->shapes().size(), 2u);
    EXPECT_EQ(shapes->shapes()[1].kind, engine::DrawNode::ShapeKind::Segment);
    EXPECT_EQ(shapes->shapes()[1].segment.to, Vec2(10, 0));
    EXPECT_NE(shapes->revision(), before);
    shapes->clear();
    EXPECT_TRUE(shapes->shapes().empty());
    EXPECT_EQ(engine::DrawNode::create(0.0f), nullptr); // a line must have a width
}

} // namespace
