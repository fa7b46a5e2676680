#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <vector>

namespace engine {

// Turns solid shapes into triangles: points with a coverage each (1 inside, falling to 0 across a thin
// rim at the edge, so outlines are smooth rather than stair-stepped) and 16-bit indices into them.
class ShapeTessellator {
public:
    struct Mesh {
        std::vector<Vec2> points;
        std::vector<float> coverage;
        std::vector<std::uint16_t> indices;
        void clear() {
            points.clear();
            coverage.clear();
            indices.clear();
        }
    };

    // Number of edges that makes a circle of `radiusPixels` on screen look round: the chord's bulge
    // stays under a quarter pixel.
    static int edgesForRadius(float radiusPixels);

    // A filled circle; `rim` is the width of the soft edge (one pixel, in the shape's units), centred on
    // the outline. Appends to `mesh`.
    static void addCircle(Mesh& mesh, Vec2 center, float radius, int edges, float rim);
    // A thick segment of half-thickness `radius` with round ends: the body and a half disc at each end,
    // as one outline, so no area is covered twice (translucent colours stay even). A zero-length
    // segment is a circle.
    static void addSegment(Mesh& mesh, Vec2 from, Vec2 to, float radius, int edges, float rim);

private:
    // A convex outline around `center` (points and their outward unit normals) as a fan plus the rim.
    static void addOutline(Mesh& mesh, Vec2 center, const std::vector<Vec2>& outline,
                           const std::vector<Vec2>& normals, float rim, float radius);
};

} // namespace engine
