#include "engine/core/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::intersectsCircle(Vec2 center, float radius) const {
    // Distance from the circle's centre to the nearest point of the rectangle.
    const float nearestX = std::clamp(center.x, minX(), maxX());
    const float nearestY = std::clamp(center.y, minY(), maxY());
    const float dx = center.x - nearestX;
    const float dy = center.y - nearestY;
    return dx * dx + dy * dy <= radius * radius;
}

} // namespace engine
