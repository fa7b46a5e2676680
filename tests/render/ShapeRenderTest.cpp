/*
 * Draws colour layers, circles, segments and stencil clips into a real frame and checks single
 * pixels against colours worked out from the geometry. Each test adds nodes to the fixture's
 * scene, draws it once per arrangement and probes just inside and just outside an expected
 * outline. Points given to the fixture's at are in design space with y upwards, while the bar test
 * reads the frame directly, where row 0 is the top.
 */
#include "RenderTest.h"

#include "engine/director/Director.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

namespace {

using engine::ClippingNode;
using engine::Color4B;
using engine::ColorLayer;
using engine::DrawNode;
using engine::FramePixels;
using engine::Vec2;
using tilecrest_test::kBlack;
using tilecrest_test::kBlue;
using tilecrest_test::kRed;
using tilecrest_test::near;
using tilecrest_test::RenderTest;

TEST_F(RenderTest, ColorLayerFillsItsRectangleOnlyAndHonoursOpacity) {
    ColorLayer* solid = ColorLayer::create(kRed, 50, 40);
    solid->setPosition(10, 20);
    scene_->addChild(solid);
    ColorLayer* half = ColorLayer::create({0, 0, 255, 128}, 30, 30);
    half->setPosition(100, 100);
    scene_->addChild(half);

    const FramePixels frame = draw();
    EXPECT_EQ(at(frame, 10, 20), kRed);
    // The position is the lower left corner and the far edges are exclusive: 10 + 50 and 20 + 40
    // both end at 60, so 59 is the last filled column and row.
    EXPECT_EQ(at(frame, 59, 59), kRed);
    EXPECT_EQ(at(frame, 60, 30), kBlack);
    EXPECT_EQ(at(frame, 30, 60), kBlack);
    EXPECT_EQ(at(frame, 9, 30), kBlack);
    EXPECT_TRUE(near(at(frame, 115, 115), {0, 0, 128, 255}, 2)) << "half-transparent blue over black";
    // Two layers, no texture change: one draw call.
    EXPECT_EQ(gl().renderer().drawCallsLastFrame(), 1);
}

TEST_F(RenderTest, OpacityBelongsToTheNodeAlone) {
    ColorLayer* parent = ColorLayer::create({255, 0, 0, 0}, 200, 200);
    ColorLayer* child = ColorLayer::create(kBlue, 20, 20);
    child->setPosition(50, 50);
    parent->addChild(child);
    scene_->addChild(parent);
    const FramePixels frame = draw();
    EXPECT_EQ(at(frame, 10, 10), kBlack) << "the transparent parent draws nothing";
    EXPECT_EQ(at(frame, 60, 60), kBlue) << "its child keeps full opacity";
}

// The bars beside the visible area carry on its edge columns, row for row; bars above and below it
// keep the bar colour.
TEST_F(RenderTest, BarsBesideTheVisibleAreaContinueItsEdges) {
    engine::Director& director = stage_.director();
    director.setBarColor(kBlue);
    const Color4B lowerLeft = kRed;
    const Color4B lowerRight{0, 200, 0, 255};
    const Color4B upperLeft{120, 70, 90, 255};
    const Color4B upperRight{250, 250, 0, 255};
    // Four 100 x 100 layers tile the visible area, so each bar pixel tells which side and which
    // half it was continued from.
    const struct {
        Color4B color;
        float x, y;
    } quarters[] = {{lowerLeft, 0, 0}, {lowerRight, 100, 0}, {upperLeft, 0, 100}, {upperRight, 100, 100}};
    for (const auto& quarter : quarters) {
        ColorLayer* layer = ColorLayer::create(quarter.color, 100, 100);
        layer->setPosition(quarter.x, quarter.y);
        scene_->addChild(layer);
    }
    // The read size follows the director's current frame size, so the bars are included after each
    // resize.
    const auto drawWithBars = [&] {
        gl().renderer().drawFrame(*scene_, director);
        return FramePixels::read(static_cast<int>(director.frameSize().width),
                                 static_cast<int>(director.frameSize().height));
    };

    // Wider than the 200 x 200 visible area: bars 50 pixels wide at the sides. Rows 99 and 100 from
    // the top are the last of the upper half and the first of the lower.
    director.setFrameSize({300.0f, 200.0f});
    FramePixels frame = drawWithBars();
    // The outermost and innermost columns of the left bar: the edge colour has to carry across its
    // full width.
    for (const int x : {0, 49}) {
        EXPECT_EQ(frame.at(x, 0), upperLeft) << x;
        EXPECT_EQ(frame.at(x, 99), upperLeft) << x;
        EXPECT_EQ(frame.at(x, 100), lowerLeft) << x;
        EXPECT_EQ(frame.at(x, 199), lowerLeft) << x;
    }
    for (const int x : {250, 299}) {
        EXPECT_EQ(frame.at(x, 99), upperRight) << x;
        EXPECT_EQ(frame.at(x, 100), lowerRight) << x;
    }
    // The first and last columns of the picture itself: 50 + 200 ends at 250, so the bars must not
    // reach into it.
    EXPECT_EQ(frame.at(50, 150), lowerLeft);
    EXPECT_EQ(frame.at(249, 150), lowerRight);

    // Resized taller: the same visible area, scaled to fit, between bars above and below.
    director.resizeFrame({100.0f, 300.0f});
    frame = drawWithBars();
    EXPECT_EQ(frame.at(25, 99), kBlue);
    EXPECT_EQ(frame.at(25, 100), upperLeft);
    EXPECT_EQ(frame.at(25, 199), lowerLeft);
    EXPECT_EQ(frame.at(25, 200), kBlue);
}

TEST_F(RenderTest, SolidCircleIsRound) {
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidCircle({100, 100}, 40, {0, 1, 0, 1});
    scene_->addChild(shapes);
    const FramePixels frame = draw();
    const Color4B green{0, 255, 0, 255};
    // Probes keep about two points or more from the outline, where smoothing cannot change the
    // exact colours.
    EXPECT_EQ(at(frame, 100, 100), green);
    EXPECT_EQ(at(frame, 100, 138), green);
    EXPECT_EQ(at(frame, 62, 100), green);
    EXPECT_EQ(at(frame, 127, 127), green) << "38 points out along the diagonal";
    EXPECT_EQ(at(frame, 131, 131), kBlack) << "44 points out along the diagonal";
    EXPECT_EQ(at(frame, 100, 142), kBlack);
}

TEST_F(RenderTest, ShapeOutlinesAreSmoothed) {
    DrawNode* shapes = DrawNode::create();
    // The outline passes a quarter pixel into the pixel column x = 140.
    shapes->drawSolidCircle({100, 100}, 40.25f, {0, 1, 0, 1});
    scene_->addChild(shapes);
    const FramePixels frame = draw();
    const Color4B edge = at(frame, 140, 100);
    // About a quarter of the pixel is covered, near 64 of 255. The wide bounds ask only for a
    // partial value, not for one exact way of smoothing.
    EXPECT_GT(edge.g, 20) << "partly covered";
    EXPECT_LT(edge.g, 235) << "partly covered";
    EXPECT_EQ(at(frame, 139, 100), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(frame, 141, 100), kBlack);
}

TEST_F(RenderTest, SegmentHasRoundEndsAndEvenTranslucentCover) {
    DrawNode* shapes = DrawNode::create();
    // Horizontal, from x 50 to x 150 at y 100, 20 points thick, half-transparent white.
    shapes->drawSegment({50, 100}, {150, 100}, 10, {1, 1, 1, 0.5f});
    scene_->addChild(shapes);
    const FramePixels frame = draw();
    const Color4B half{128, 128, 128, 255};
    EXPECT_TRUE(near(at(frame, 100, 100), half, 2)) << "middle";
    EXPECT_TRUE(near(at(frame, 100, 108), half, 2)) << "near the edge";
    EXPECT_EQ(at(frame, 100, 112), kBlack) << "past the edge";
    EXPECT_TRUE(near(at(frame, 157, 100), half, 2)) << "inside the round end, covered once";
    // Half-white over black gives about 128. If cap and body overlapped here, blending twice would
    // give about 191, so this also shows that the shape covers each pixel once.
    EXPECT_TRUE(near(at(frame, 50, 100), half, 2)) << "where the cap meets the body";
    EXPECT_TRUE(near(at(frame, 43, 100), half, 2)) << "inside the round end at the start";
    // This point is 8 across and 8 up from the end point, about 11.3 away and so beyond the radius
    // of 10, though a square end would cover it.
    EXPECT_EQ(at(frame, 158, 108), kBlack) << "the end is round, not square";
    EXPECT_EQ(at(frame, 42, 92), kBlack);
}

// Draws a full-screen red layer through a clipping node whose stencil is a DrawNode circle (the
// stencil-buffer path), normal and inverted.
TEST_F(RenderTest, ShapeStencilClipsThroughTheStencilBuffer) {
    for (const bool inverted : {false, true}) {
        // Without this, the normal pass's red circle would still be drawn during the inverted pass
        // and fill the hole that must stay black.
        scene_->removeAllChildren();
        DrawNode* stencil = DrawNode::create();
        stencil->drawSolidCircle({0, 0}, 30, {1, 1, 1, 1});
        ClippingNode* clipper = ClippingNode::create(stencil);
        clipper->setPosition(100, 100);
        clipper->setAlphaThreshold(0.5f);
        clipper->setInverted(inverted);
        ColorLayer* fill = ColorLayer::create(kRed, 200, 200);
        // Children and stencil are both placed relative to the clipper at (100, 100), so this
        // offset brings the layer back over the whole visible area while the circle stays centred.
        fill->setPosition(-100, -100);
        clipper->addChild(fill);
        scene_->addChild(clipper);

        const FramePixels frame = draw();
        const Color4B inside = inverted ? kBlack : kRed;
        const Color4B outside = inverted ? kRed : kBlack;
        EXPECT_EQ(at(frame, 100, 100), inside) << "inverted " << inverted;
        EXPECT_EQ(at(frame, 125, 100), inside) << "inverted " << inverted;
        // 26 points out on both axes is about 36.8 from the centre: outside the circle of 30 but
        // inside its bounding square, so clipping to a rectangle would fail here.
        EXPECT_EQ(at(frame, 126, 126), outside) << "inverted " << inverted;
        EXPECT_EQ(at(frame, 5, 5), outside) << "inverted " << inverted;
    }
}

// At y 100 the outer circle spans x 40 to 120 and the inner 80 to 160, so only 80 to 120 may show
// red. An inner clip that replaced the outer one instead of narrowing it would paint x 150.
TEST_F(RenderTest, NestedStencilClipsIntersect) {
    DrawNode* outerShape = DrawNode::create();
    outerShape->drawSolidCircle({80, 100}, 40, {1, 1, 1, 1});
    ClippingNode* outer = ClippingNode::create(outerShape);
    DrawNode* innerShape = DrawNode::create();
    innerShape->drawSolidCircle({120, 100}, 40, {1, 1, 1, 1});
    ClippingNode* inner = ClippingNode::create(innerShape);
    inner->setAlphaThreshold(0.5f);
    outer->setAlphaThreshold(0.5f);
    ColorLayer* fill = ColorLayer::create(kRed, 200, 200);
    inner->addChild(fill);
    outer->addChild(inner);
    scene_->addChild(outer);
    // Drawn after both clips end: not clipped at all.
    ColorLayer* after = ColorLayer::create(kBlue, 10, 10);
    scene_->addChild(after);

    const FramePixels frame = draw();
    EXPECT_EQ(at(frame, 100, 100), kRed) << "in both circles";
    EXPECT_EQ(at(frame, 50, 100), kBlack) << "in the outer circle only";
    EXPECT_EQ(at(frame, 150, 100), kBlack) << "in the inner circle only";
    EXPECT_EQ(at(frame, 5, 5), kBlue) << "clipping ended";
}

} // namespace
