/*
 * Checks how lengths and positions on the 640 by 960 design map to the part of it that a screen
 * shows. The larger of the two screen-to-design ratios sets the scale, so one direction is cropped
 * equally at both ends.
 */
#include "state/AspectR.h"

#include "support/StageHarness.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>

namespace {

TEST(AspectRTest, TallScreenCropsTheSides) {
    // Scaled by 1136 / 960: about 541 of the 640 design points are visible across.
    tilecrest_test::StageHarness stage({640, 1136});
    // 640 * 960 / 1136 is about 540.8, which leaves 49.6 points hidden on each side; getX(0)
    // returns that margin.
    const float visibleWidth = 640.0f * 960.0f / 1136.0f;
    EXPECT_NEAR(AspectR::getWidth(640), visibleWidth, 0.01f);
    EXPECT_NEAR(AspectR::getWidth(320), visibleWidth / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(AspectR::getHeight(960), 960.0f);
    EXPECT_NEAR(AspectR::getX(0), (640.0f - visibleWidth) / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(AspectR::getY(10), 10.0f);
}

TEST(AspectRTest, WideScreenCropsTopAndBottom) {
    // Scaled by 1.2: about 853 of the 960 design points are visible upwards.
    tilecrest_test::StageHarness stage({768, 1024});
    // 768 / 640 = 1.2 beats 1024 / 960, so 1024 / 1.2 = 853.3 points show and 53.3 are hidden
    // below: y 30 becomes 83.3.
    const float visibleHeight = 1024.0f / 1.2f;
    EXPECT_NEAR(AspectR::getHeight(960), visibleHeight, 0.01f);
    EXPECT_NEAR(AspectR::getWidth(640), 640.0f, 0.01f);
    engine::Vec2 position = AspectR::getPos(20, 30);
    EXPECT_NEAR(position.x, 20.0f, 0.01f);
    EXPECT_NEAR(position.y, (960.0f - visibleHeight) / 2.0f + 30.0f, 0.01f);
    engine::Size size = AspectR::getSize(engine::Size(64, 96));
    EXPECT_NEAR(size.width, 64.0f, 0.01f);
    EXPECT_NEAR(size.height, visibleHeight / 10.0f, 0.01f);
}

TEST(AspectRTest, FollowsTheScreenAtEveryCall) {
    tilecrest_test::StageHarness stage({640, 960});
    EXPECT_FLOAT_EQ(AspectR::getWidth(100), 100.0f);
    stage.director().setFrameSize({640, 1136});
    EXPECT_LT(AspectR::getWidth(100), 100.0f);
}

TEST(AspectRTest, ScaleBetweenTwoSizes) {
    // Target over source on each axis: 300 / 200 and 100 / 400.
    std::pair<float, float> scale = AspectR::getScale(engine::Size(200, 400), engine::Size(300, 100));
    EXPECT_FLOAT_EQ(scale.first, 1.5f);
    EXPECT_FLOAT_EQ(scale.second, 0.25f);
}

} // namespace
