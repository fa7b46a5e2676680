/*
 * Checks how lengths and positions of the 640 x 960 design are turned into lengths on the visible
 * part of the screen. The tests that depend on the screen first put up a stage with a frame size
 * in pixels, then compare what the static conversions return for it. The scale test needs no
 * stage, since its result comes from its two arguments alone.
 */
#include "state/VisibleArea.h"

#include "support/StageHarness.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleAreaTest, TallScreenKeepsTheWidthAndStretchesTheHeight) {
    // 9:19.5: the visible area is 640 points across and 1386.7 up; heights follow it, widths do not.
    tilecrest_test::StageHarness stage({1080, 2340});
    const float visibleHeight = 640.0f * 2340.0f / 1080.0f;
    EXPECT_FLOAT_EQ(VisibleArea::getWidth(640), 640.0f);
    EXPECT_FLOAT_EQ(VisibleArea::getWidth(320), 320.0f);
    EXPECT_NEAR(VisibleArea::getHeight(960), visibleHeight, 0.01f);
    // 120 is an eighth of 960, so it becomes 1386.67 / 8 = 173.33.
    EXPECT_NEAR(VisibleArea::getHeight(120), visibleHeight / 8.0f, 0.01f);
    EXPECT_FLOAT_EQ(VisibleArea::getX(0), 0.0f);
    EXPECT_FLOAT_EQ(VisibleArea::getY(10), 10.0f);
}

TEST(VisibleAreaTest, WideScreenKeepsTheDesignArea) {
    // 3:4: the 640 x 960 area is shown whole between bars, so the conversions are the identity.
    tilecrest_test::StageHarness stage({768, 1024});
    EXPECT_FLOAT_EQ(VisibleArea::getHeight(960), 960.0f);
    EXPECT_FLOAT_EQ(VisibleArea::getWidth(640), 640.0f);
    engine::Vec2 position = VisibleArea::getPos(20, 30);
    EXPECT_FLOAT_EQ(position.x, 20.0f);
    EXPECT_FLOAT_EQ(position.y, 30.0f);
    engine::Size size = VisibleArea::getSize(engine::Size(64, 96));
    EXPECT_FLOAT_EQ(size.width, 64.0f);
    EXPECT_FLOAT_EQ(size.height, 96.0f);
}

TEST(VisibleAreaTest, FollowsTheScreenAtEveryCall) {
    tilecrest_test::StageHarness stage({640, 960});
    EXPECT_FLOAT_EQ(VisibleArea::getHeight(100), 100.0f);
    // The stage stays the same and only its frame changes, so a height remembered from the first
    // call would fail here.
    stage.director().setFrameSize({640, 1136});
    EXPECT_GT(VisibleArea::getHeight(100), 100.0f);
}

TEST(VisibleAreaTest, ScaleBetweenTwoSizes) {
    std::pair<float, float> scale = VisibleArea::getScale(engine::Size(200, 400), engine::Size(300, 100));
    // Second size over first, axis by axis: 300 / 200 and 100 / 400.
    EXPECT_FLOAT_EQ(scale.first, 1.5f);
    EXPECT_FLOAT_EQ(scale.second, 0.25f);
}

} // namespace
