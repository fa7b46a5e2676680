#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <vector>

namespace engine {

// Turns solid shapes into triangles (points and 16-bit indices into them).
class ShapeTessellator {
public:
    struct Mesh {
        std::vector<Vec2> points;
        std::vector<std::uint16_t> indices;
        void clear() {
            points.clear();
            indices.clear();
        }
    };

    // Number of edges that makes a circle of `radiusPixels` on screen look round: the chord's bulge
    // stays under a quarter pixel.
    static int edgesForRadius(float radiusPixels);

    // A filled circle as a fan around its centre; appends to `mesh`.
    static void addCircle(Mesh& mesh, Vec2 center, float radius, int edges);
    // A thick segment of half-thickness `radius`: a quad along the segment and a half disc at each end,
    // so no area is covered twice (translucent colours stay even). A zero-length segment is a circle.
    static void addSegment(Mesh& mesh, Vec2 from, Vec2 to, float radius, int edges);
};

} // namespace engine
