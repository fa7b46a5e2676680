#include "RenderTest.h"

#include "engine/director/Director.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using engine::ClippingNode;
using engine::ColorLayer;
using engine::DrawNode;
using engine::Node;
using engine::Sprite;
using tilecrest_test::largestDifference;
using tilecrest_test::RenderTest;

// A still part of a scene: what is kept as a picture.
struct Field {
    Node* root = nullptr;
    // Inside the field: a sprite in a disc-shaped mask window, and the disc stencil itself.
    Sprite* clipped = nullptr;
    Sprite* stencil = nullptr;
    // The half-transparent sprite, and the drawn shape of the stencil-buffer window.
    Sprite* glass = nullptr;
    DrawNode* shape = nullptr;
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
    Sprite* glass = field.glass = Sprite::createWithFrame("plain.png");
    glass->setScale(5.0f);
    glass->setPosition(140, 60);
    glass->setOpacity(120);
    Node* glassHolder = Node::create();
    glassHolder->setKeptAsPicture(nested);
    glassHolder->addChild(glass);
    field.root->addChild(glassHolder);
    DrawNode* shape = field.shape = DrawNode::create();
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
        // The inner node is drawn into the field's record and picture like everything else: nothing
        // is kept on its own inside a node that is.
        {"with a kept node inside", true, true, 3},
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

// Whatever changes under the kept node, the next frame shows it: a small change drawn into the picture,
// the node moved by letting the picture go and making it anew once the node has stayed still again.
TEST_F(KeptPictureTest, AnyChangeUnderTheKeptNodeShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Field&)> change;
        engine::Vec2 probe;
        engine::Color4B before;
        engine::Color4B after;
        bool repainted; // rather than let go
    };
    const Case cases[] = {
        {"a child's colour",
         [](Field& f) {
             f.clipped->setColor({128, 128, 128});
         },
         {45, 60},
         {255, 0, 0, 255},
         {128, 0, 0, 255},
         true},
        {"a clipping window's stencil",
         [](Field& f) { f.stencil->setScale(0.5f); },
         {45, 60},
         {255, 0, 0, 255},
         {40, 90, 140, 255},
         true},
        {"a child added",
         [](Field& f) {
             ColorLayer* patch = ColorLayer::create({255, 255, 0, 255}, 10.0f, 10.0f);
             patch->setPosition(10, 180);
             f.root->addChild(patch);
         },
         {15, 185},
         {40, 90, 140, 255},
         {255, 255, 0, 255},
         true},
        {"the kept node itself moved",
         [](Field& f) { f.root->setPosition(0, -50); },
         {45, 60},
         {255, 0, 0, 255},
         {40, 90, 140, 255},
         false},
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
        EXPECT_EQ(renderer().keptPicturesShownLastFrame(), c.repainted ? 1 : 0);
        EXPECT_EQ(renderer().repaintedPixelsLastFrame() > 0.0f, c.repainted);
        engine::FramePixels frame;
        for (int i = 0; i <= engine::GlRenderer::kStillFramesBeforeKeeping; ++i) {
            mover->setPosition(180.0f, 40.0f + i);
            frame = draw();
        }
        EXPECT_EQ(renderer().keptPicturesShownLastFrame(), 1) << "kept again";
        EXPECT_TRUE(tilecrest_test::near(at(frame, c.probe.x, c.probe.y), c.after)) << "kept anew";
    }
}

// A picture drawn again only where its node changed must be, pixel for pixel, what drawing the node
// whole gives. The same changes, one a frame, go to a kept field and to a copy of it drawn as usual by a
// renderer of its own; with and without a backdrop (the picture's own clear colour shows).
TEST_F(KeptPictureTest, APictureRepaintedWhereItChangedIsTheNodeDrawnWhole) {
    struct Step {
        const char* what;
        std::function<void(Field&)> change;
        bool repainted; // rather than drawn as usual, the picture let go
    };
    const auto patchOf = [](Field& f) { return f.root->childByName("patch"); };
    const auto coverOf = [](Field& f) { return f.root->childByName("cover"); };
    const Step steps[] = {
        {"a clipped sprite's colour",
         [](Field& f) {
             f.clipped->setColor({90, 200, 120});
         },
         true},
        {"a mask window's stencil", [](Field& f) { f.stencil->setScale(1.4f); }, true},
        {"a stencil-buffer window's shape",
         [](Field& f) {
             f.shape->clear();
             f.shape->drawSolidCircle({5.0f, 0.0f}, 22.0f, {1.0f, 1.0f, 1.0f, 1.0f});
         },
         true},
        {"a patch added",
         [](Field& f) {
             ColorLayer* patch = ColorLayer::create({255, 255, 0, 200}, 12.0f, 9.0f);
             patch->setName("patch");
             patch->setPosition(10.5f, 170.25f);
             f.root->addChild(patch);
         },
         true},
        {"the patch moved over the glass", [&](Field& f) { patchOf(f)->setPosition(135.0f, 55.0f); }, true},
        {"two changes far apart",
         [&](Field& f) {
             patchOf(f)->setPosition(5.0f, 185.0f);
             f.glass->setOpacity(200);
         },
         true},
        {"the patch drawn beneath the window", [&](Field& f) { patchOf(f)->setLocalZOrder(-1); }, true},
        {"the patch removed", [&](Field& f) { f.root->removeChild(patchOf(f)); }, true},
        {"a cover over most of it",
         [](Field& f) {
             ColorLayer* cover = ColorLayer::create({20, 20, 20, 150}, 190.0f, 190.0f);
             cover->setName("cover");
             f.root->addChild(cover);
         },
         false},
        {"the cover taken off", [&](Field& f) { f.root->removeChild(coverOf(f)); }, false},
        {"nothing", [](Field&) {}, false},
        {"nothing again: kept anew", [](Field&) {}, false},
        {"the glass shrunk", [](Field& f) { f.glass->setScale(3.5f); }, true},
    };
    struct Case {
        const char* what;
        bool withBackdrop;
    };
    const Case cases[] = {{"over a backdrop", true}, {"with the picture's clear colour showing", false}};
    // Four pixels a point: a frame large enough for changes far apart to be drawn again apart.
    constexpr float kFramePixels = 800.0f;
    engine::Director& director = engine::Director::instance();
    std::string error;
    std::unique_ptr<engine::GlRenderer> plainRenderer = engine::GlRenderer::create(error);
    ASSERT_TRUE(plainRenderer) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director.setFrameSize({kFramePixels, kFramePixels});
        scene_->removeAllChildren();
        Field kept = makeField(c.withBackdrop);
        kept.root->setKeptAsPicture(true);
        scene_->addChild(kept.root);
        engine::Scene* plainScene = engine::Scene::create();
        Field plain = makeField(c.withBackdrop);
        plainScene->addChild(plain.root);
        for (int frame = 0; frame <= engine::GlRenderer::kStillFramesBeforeKeeping; ++frame)
            draw();
        ASSERT_EQ(renderer().keptPicturesShownLastFrame(), 1);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(kept);
            step.change(plain);
            const engine::FramePixels fromPicture = draw();
            EXPECT_EQ(largestDifference(fromPicture, gl().drawWith(*plainRenderer, *plainScene)), 0);
            EXPECT_EQ(renderer().repaintedPixelsLastFrame() > 0.0f, step.repainted);
            EXPECT_LE(renderer().repaintedPixelsLastFrame(),
                      engine::GlRenderer::kMostRepaintedShare * kFramePixels * kFramePixels);
        }
        EXPECT_EQ(renderer().keptPicturesShownLastFrame(), 1);
    }
    director.setFrameSize({200.0f, 200.0f});
}

} // namespace
