#include "RenderTest.h"

#include "engine/render/GlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using engine::ClippingNode;
using engine::ColorLayer;
using engine::DrawNode;
using engine::Node;
using engine::Sprite;
using tilecrest_test::RenderTest;

// The largest difference of any channel between two frames of one size.
int largestDifference(const engine::FramePixels& left, const engine::FramePixels& right) {
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const engine::Color4B a = left.at(x, y);
            const engine::Color4B b = right.at(x, y);
            largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                std::abs(a.a - b.a)});
        }
    }
    return largest;
}

// A still part of a scene: what is kept as a picture.
struct Field {
    Node* root = nullptr;
    // Inside the field: a sprite in a disc-shaped mask window, and the disc stencil itself.
    Sprite* clipped = nullptr;
    Sprite* stencil = nullptr;
};

// A field as the game's play field: an opaque backdrop (or none), a tile-like sprite in a disc window,
// a half-transparent sprite (itself kept as a picture when `nested`), and a window shaped by a drawn
// shape (the stencil buffer's path).
Field makeField(bool withBackdrop, bool nested = false) {
    Field field;
    field.root = Node::create();
    field.root->setContentSize({200.0f, 200.0f});
    if (withBackdrop)
        field.root->addChild(ColorLayer::create({40, 90, 140, 255}, 200.0f, 200.0f));
    field.stencil = Sprite::createWithFrame("disc.png");
    field.stencil->setScale(2.0f);
    ClippingNode* window = ClippingNode::create(field.stencil);
    window->setAlphaThreshold(0.5f);
    window->setPosition(60, 60);
    field.clipped = Sprite::createWithFrame("halves.png");
    field.clipped->setScale(4.0f);
    window->addChild(field.clipped);
    field.root->addChild(window);
    Sprite* glass = Sprite::createWithFrame("plain.png");
    glass->setScale(5.0f);
    glass->setPosition(140, 60);
    glass->setOpacity(120);
    Node* glassHolder = Node::create();
    glassHolder->setKeptAsPicture(nested);
    glassHolder->addChild(glass);
    field.root->addChild(glassHolder);
    DrawNode* shape = DrawNode::create();
    shape->drawSolidCircle({0.0f, 0.0f}, 30.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    ClippingNode* shaped = ClippingNode::create(shape);
    shaped->setPosition(100, 150);
    Sprite* inShape = Sprite::createWithFrame("halves.png");
    inShape->setScale(6.0f);
    shaped->addChild(inShape);
    field.root->addChild(shaped);
    return field;
}

class KeptPictureTest : public RenderTest {
protected:
    engine::GlRenderer& renderer() { return gl().renderer(); }
};

// The field kept as a picture, under a sprite that moves every frame, must look exactly as when drawn
// piece by piece.
TEST_F(KeptPictureTest, AStillPartUnderAMovingOneLooksTheSameFromItsPicture) {
    struct Case {
        const char* what;
        bool withBackdrop;
        bool nested;
        int picturesShown; // in the five frames after the field is marked kept
    };
    const Case cases[] = {
        {"over an opaque backdrop", true, false, 3},
        {"with the clear colour showing through", false, false, 3},
        // The inner node, still since the first frame, shows its own picture once; then it is drawn
        // into the field's picture like everything else.
        {"with a kept node inside", true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_->removeAllChildren();
        Field field = makeField(c.withBackdrop, c.nested);
        scene_->addChild(field.root);
        Sprite* mover = Sprite::createWithFrame("halves.png");
        mover->setScale(3.0f);
        scene_->addChild(mover);

        const auto frameWithMoverAt = [&](float x) {
            mover->setPosition(x, 100);
            return draw();
        };
        field.root->setKeptAsPicture(false);
        const engine::FramePixels drawnWhole = frameWithMoverAt(20.0f);
        ASSERT_EQ(renderer().keptPicturesShownLastFrame(), 0);

        field.root->setKeptAsPicture(true);
        int shownFrames = 0;
        for (int frame = 0; frame <= engine::GlRenderer::kStillFramesBeforeKeeping + 2; ++frame) {
            frameWithMoverAt(30.0f + frame);
            shownFrames += renderer().keptPicturesShownLastFrame();
        }
        EXPECT_EQ(shownFrames, c.picturesShown) << "kept from the frame it has stayed still for long enough";
        const engine::FramePixels fromPicture = frameWithMoverAt(20.0f);
        EXPECT_EQ(renderer().keptPicturesShownLastFrame(), 1);
        EXPECT_EQ(largestDifference(fromPicture, drawnWhole), 0);
    }
}

// Whatever changes under the kept node, the next frame shows it, and the picture is made anew once the
// node has stayed still again.
TEST_F(KeptPictureTest, AnyChangeUnderTheKeptNodeShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Field&)> change;
        engine::Vec2 probe;
        engine::Color4B before;
        engine::Color4B after;
    };
    const Case cases[] = {
        {"a child's colour",
         [](Field& f) {
             f.clipped->setColor({128, 128, 128});
         },
         {45, 60},
         {255, 0, 0, 255},
         {128, 0, 0, 255}},
        {"a clipping window's stencil",
         [](Field& f) { f.stencil->setScale(0.5f); },
         {45, 60},
         {255, 0, 0, 255},
         {40, 90, 140, 255}},
        {"a child added",
         [](Field& f) {
             ColorLayer* patch = ColorLayer::create({255, 255, 0, 255}, 10.0f, 10.0f);
             patch->setPosition(10, 180);
             f.root->addChild(patch);
         },
         {15, 185},
         {40, 90, 140, 255},
         {255, 255, 0, 255}},
        {"the kept node itself moved",
         [](Field& f) { f.root->setPosition(0, -50); },
         {45, 60},
         {255, 0, 0, 255},
         {40, 90, 140, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_->removeAllChildren();
        Field field = makeField(true);
        field.root->setKeptAsPicture(true);
        scene_->addChild(field.root);
        Sprite* mover = Sprite::createWithFrame("plain.png");
        scene_->addChild(mover);
        for (int frame = 0; frame <= engine::GlRenderer::kStillFramesBeforeKeeping; ++frame) {
            mover->setPosition(180.0f, 10.0f + frame);
            draw();
        }
        ASSERT_EQ(renderer().keptPicturesShownLastFrame(), 1);
        mover->setPosition(180.0f, 20.0f);
        EXPECT_TRUE(tilecrest_test::near(at(draw(), c.probe.x, c.probe.y), c.before));

        c.change(field);
        mover->setPosition(180.0f, 30.0f);
        EXPECT_TRUE(tilecrest_test::near(at(draw(), c.probe.x, c.probe.y), c.after)) << "the frame after";
        EXPECT_EQ(renderer().keptPicturesShownLastFrame(), 0);
        engine::FramePixels frame;
        for (int i = 0; i <= engine::GlRenderer::kStillFramesBeforeKeeping; ++i) {
            mover->setPosition(180.0f, 40.0f + i);
            frame = draw();
        }
        EXPECT_EQ(renderer().keptPicturesShownLastFrame(), 1) << "kept again";
        EXPECT_TRUE(tilecrest_test::near(at(frame, c.probe.x, c.probe.y), c.after)) << "kept anew";
    }
}

} // namespace
