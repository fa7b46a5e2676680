#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/RenderVertex.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// What a frame draws, in order, kept to be drawn again: each piece with its vertices and indices as
// they would be queued, and the changes of the renderer's stencil step between them. A frame drawn
// inside a few changed areas walks its scene once to note this list and then draws each area from
// it, rather than walking the scene again for every area.
class DrawList {
public:
    // An upright quad drawn straight into the colour buffer (no clip, no stencil): its corners in
    // design points, what it may hide or veil beneath it.
    struct Upright {
        Vec2 low;
        Vec2 high;
    };

    struct Entry {
        // A stencil step (the renderer's packed form) taking effect here, rather than a piece.
        bool isStencilStep = false;
        std::uint64_t stencilStep = 0;
        DrawBatch::Piece piece;
        // Frame pixels the piece may touch, whole numbers.
        Rect pixels;
        std::optional<Upright> upright;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    void clear();
    void addPiece(const DrawBatch::Piece& piece, const Rect& pixels, const std::optional<Upright>& upright,
                  const RenderVertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                  std::size_t indexCount);
    void addStencilStep(std::uint64_t step);

    const std::vector<Entry>& entries() const { return entries_; }
    bool hasStencilSteps() const { return stencilSteps_ > 0; }
    const RenderVertex* vertices(const Entry& entry) const { return vertices_.data() + entry.firstVertex; }
    const std::uint16_t* indices(const Entry& entry) const { return indices_.data() + entry.firstIndex; }

private:
    std::vector<Entry> entries_;
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::size_t stencilSteps_ = 0;
};

} // namespace engine
