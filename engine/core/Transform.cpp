/*
 * Maps a rectangle through an affine transform and inverts a transform, both directly from the six
 * coefficients.
 */
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Rect Transform::apply(const Rect& rect) const {
    const Vec2 corners[4] = {apply(Vec2(rect.minX(), rect.minY())), apply(Vec2(rect.maxX(), rect.minY())),
                             apply(Vec2(rect.minX(), rect.maxY())), apply(Vec2(rect.maxX(), rect.maxY()))};
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<Transform> Transform::inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0.0f)
        return std::nullopt;
    // Scale 2 with tx 10 has determinant 4 and inverts to scale 0.5 with tx -5, so 12 maps back to
    // 1.
    const float inv = 1.0f / determinant;
    return Transform{d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
