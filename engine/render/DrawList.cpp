/*
 * Packs the vertices and indices of every piece into two shared arrays, while each entry keeps
 * only offsets and counts into them, so entries stay right when the arrays grow and move.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::clear() {
    entries_.clear();
    vertices_.clear();
    indices_.clear();
    stencilSteps_ = 0;
}

void DrawList::addPiece(const DrawBatch::Piece& piece, const Rect& pixels,
                        const std::optional<Upright>& upright, const RenderVertex* vertices,
                        std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount) {
    Entry entry;
    entry.piece = piece;
    entry.pixels = pixels;
    entry.upright = upright;
    // Taken before the insert below: with 4 vertices held, a piece of 3 starts at 4 and leaves 7.
    // Its indices are copied unshifted.
    entry.firstVertex = vertices_.size();
    entry.vertexCount = vertexCount;
    entry.firstIndex = indices_.size();
    entry.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    entries_.push_back(entry);
}

void DrawList::addStencilStep(std::uint64_t step) {
    Entry entry;
    entry.isStencilStep = true;
    entry.stencilStep = step;
    entries_.push_back(entry);
    ++stencilSteps_;
}

} // namespace engine
