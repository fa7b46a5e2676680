#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

#include <optional>

namespace engine {

// A 2D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Transform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Transform identity() { return {}; }
    constexpr bool operator==(const Transform&) const = default;
    static constexpr Transform translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
    static constexpr Transform scaling(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }

    // The transform that applies `inner` first and then this one. Defined here: every node drawn and
    // every point tested goes through a few of these.
    constexpr Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The smallest axis-aligned rectangle holding the transformed corners of `rect`.
    Rect apply(const Rect& rect) const;
    // None when the transform squashes the plane flat (a zero scale): no point maps back.
    std::optional<Transform> inverse() const;
};

} // namespace engine
