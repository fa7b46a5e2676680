#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kMinEdges = 12;
constexpr int kMaxEdges = 256;

std::uint16_t indexOf(const ShapeTessellator::Mesh& mesh) {
    return static_cast<std::uint16_t>(mesh.points.size());
}

// Half a disc around `center`, from `startAngle` over pi, as a fan; `edges` is for the whole circle.
void addHalfDisc(ShapeTessellator::Mesh& mesh, Vec2 center, float radius, float startAngle, int edges) {
    const int steps = std::max(2, edges / 2);
    const std::uint16_t centerIndex = indexOf(mesh);
    mesh.points.push_back(center);
    for (int i = 0; i <= steps; ++i) {
        const float angle =
            startAngle + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
        mesh.points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    for (int i = 0; i < steps; ++i) {
        mesh.indices.push_back(centerIndex);
        mesh.indices.push_back(static_cast<std::uint16_t>(centerIndex + 1 + i));
        mesh.indices.push_back(static_cast<std::uint16_t>(centerIndex + 2 + i));
    }
}

} // namespace

int ShapeTessellator::edgesForRadius(float radiusPixels) {
    // Bulge of a chord over angle 2*pi/n is r * (1 - cos(pi/n)) ~ r * pi^2 / (2 n^2).
    const float tolerance = 0.25f;
    const float wanted =
        std::numbers::pi_v<float> * std::sqrt(std::max(radiusPixels, 0.0f) / (2.0f * tolerance));
    return std::clamp(static_cast<int>(std::ceil(wanted)), kMinEdges, kMaxEdges);
}

void ShapeTessellator::addCircle(Mesh& mesh, Vec2 center, float radius, int edges) {
    edges = std::clamp(edges, 3, kMaxEdges);
    const std::uint16_t centerIndex = indexOf(mesh);
    mesh.points.push_back(center);
    for (int i = 0; i < edges; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(edges);
        mesh.points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    for (int i = 0; i < edges; ++i) {
        mesh.indices.push_back(centerIndex);
        mesh.indices.push_back(static_cast<std::uint16_t>(centerIndex + 1 + i));
        mesh.indices.push_back(static_cast<std::uint16_t>(centerIndex + 1 + (i + 1) % edges));
    }
}

void ShapeTessellator::addSegment(Mesh& mesh, Vec2 from, Vec2 to, float radius, int edges) {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length <= 0.0f) {
        addCircle(mesh, from, radius, edges);
        return;
    }
    const Vec2 direction = along / length;
    const Vec2 normal{-direction.y, direction.x};
    const Vec2 side = normal * radius;

    const std::uint16_t first = indexOf(mesh);
    mesh.points.push_back(from - side);
    mesh.points.push_back(to - side);
    mesh.points.push_back(from + side);
    mesh.points.push_back(to + side);
    for (const int corner : {0, 1, 2, 2, 1, 3})
        mesh.indices.push_back(static_cast<std::uint16_t>(first + corner));

    // The caps face away from the segment: at `to` the half disc starts at -normal and turns through
    // the direction to +normal; at `from` the other way round.
    const float directionAngle = std::atan2(direction.y, direction.x);
    const float halfPi = std::numbers::pi_v<float> / 2.0f;
    addHalfDisc(mesh, to, radius, directionAngle - halfPi, edges);
    addHalfDisc(mesh, from, radius, directionAngle + halfPi, edges);
}

} // namespace engine
