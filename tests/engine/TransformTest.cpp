/*
 * Checks 2D transforms and a rectangle's circle test with numbers small enough to work out by
 * hand, including the flat transforms for which inverse() must come back empty.
 */
#include "engine/core/Transform.h"
#include "engine/core/Rect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Transform;
using engine::Vec2;

TEST(Transform, ComposesInnerFirstAndInverts) {
    const Transform move = Transform::translation(10, 20);
    const Transform scale = Transform::scaling(2, 3);
    // The point (1, 1) scales to (2, 3) and then moves to (12, 23). The other order would give
    // (22, 63), so the numbers pin down which operand applies first.
    const Vec2 p = (move * scale).apply(Vec2(1, 1)); // scale, then move
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    const Vec2 back = (move * scale).inverse().value().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(Transform, AFlatTransformHasNoInverse) {
    EXPECT_FALSE(Transform::scaling(0, 0).inverse().has_value());
    EXPECT_FALSE(Transform::scaling(2, 0).inverse().has_value());
    EXPECT_FALSE((Transform::translation(5, 5) * Transform::scaling(0, 3)).inverse().has_value());
}

TEST(Rect, CircleIntersectionRoundsTheCorners) {
    const Rect box(0, 0, 100, 100);
    EXPECT_TRUE(box.intersectsCircle({104, 50}, 4));   // 4 points off an edge
    EXPECT_FALSE(box.intersectsCircle({105, 50}, 4));  // 5 points off
    EXPECT_FALSE(box.intersectsCircle({103, 103}, 4)); // 4.24 points off a corner
    EXPECT_TRUE(box.intersectsCircle({102, 102}, 4));
}

} // namespace
