#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kMinEdges = 12;
constexpr int kMaxEdges = 256;

// Points of an arc of `radius` around `center` from `startAngle` over `sweep`, with their normals.
void addArc(std::vector<Vec2>& outline, std::vector<Vec2>& normals, Vec2 center, float radius,
            float startAngle, float sweep, int steps, bool includeEnd) {
    const int last = includeEnd ? steps : steps - 1;
    for (int i = 0; i <= last; ++i) {
        const float angle = startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 normal{std::cos(angle), std::sin(angle)};
        normals.push_back(normal);
        outline.push_back(center + normal * radius);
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

void ShapeTessellator::addOutline(Mesh& mesh, Vec2 center, const std::vector<Vec2>& outline,
                                  const std::vector<Vec2>& normals, float rim, float radius) {
    const auto first = static_cast<std::uint16_t>(mesh.points.size());
    const auto count = static_cast<std::uint16_t>(outline.size());
    // Inside the rim: full coverage. The rim straddles the outline; it may not reach past the centre.
    const float inward = std::min(rim * 0.5f, radius);
    const float outward = rim * 0.5f;
    mesh.points.push_back(center);
    mesh.coverage.push_back(1.0f);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        mesh.points.push_back(outline[i] - normals[i] * inward);
        mesh.coverage.push_back(1.0f);
    }
    const bool soft = rim > 0.0f;
    if (soft) {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            mesh.points.push_back(outline[i] + normals[i] * outward);
            mesh.coverage.push_back(0.0f);
        }
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        const auto inner = static_cast<std::uint16_t>(first + 1 + i);
        const auto innerNext = static_cast<std::uint16_t>(first + 1 + (i + 1) % count);
        mesh.indices.insert(mesh.indices.end(), {first, inner, innerNext});
        if (soft) {
            const auto outer = static_cast<std::uint16_t>(inner + count);
            const auto outerNext = static_cast<std::uint16_t>(innerNext + count);
            mesh.indices.insert(mesh.indices.end(), {inner, outer, innerNext, innerNext, outer, outerNext});
        }
    }
}

void ShapeTessellator::addCircle(Mesh& mesh, Vec2 center, float radius, int edges, float rim) {
    edges = std::clamp(edges, 3, kMaxEdges);
    std::vector<Vec2> outline, normals;
    addArc(outline, normals, center, radius, 0.0f, 2.0f * std::numbers::pi_v<float>, edges, false);
    addOutline(mesh, center, outline, normals, rim, radius);
}

void ShapeTessellator::addSegment(Mesh& mesh, Vec2 from, Vec2 to, float radius, int edges, float rim) {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length <= 0.0f) {
        addCircle(mesh, from, radius, edges, rim);
        return;
    }
    // The outline runs round the end at `to` from one side to the other, then round the end at `from`;
    // the straight sides join the two arcs.
    const int steps = std::max(2, std::clamp(edges, 3, kMaxEdges) / 2);
    const float directionAngle = std::atan2(along.y, along.x);
    const float halfPi = std::numbers::pi_v<float> / 2.0f;
    std::vector<Vec2> outline, normals;
    addArc(outline, normals, to, radius, directionAngle - halfPi, std::numbers::pi_v<float>, steps, true);
    addArc(outline, normals, from, radius, directionAngle + halfPi, std::numbers::pi_v<float>, steps, true);
    addOutline(mesh, (from + to) * 0.5f, outline, normals, rim, radius);
}

} // namespace engine
