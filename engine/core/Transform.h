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
    static Transform translation(float x, float y);
    static Transform scaling(float sx, float sy);

    // The transform that applies `inner` first and then this one.
    Transform operator*(const Transform& inner) const;
    Vec2 apply(Vec2 point) const;
    // The smallest axis-aligned rectangle holding the transformed corners of `rect`.
    Rect apply(const Rect& rect) const;
    // None when the transform squashes the plane flat (a zero scale): no point maps back.
    std::optional<Transform> inverse() const;
};

} // namespace engine
