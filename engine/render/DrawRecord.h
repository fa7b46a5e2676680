#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// What a stretch of drawing drew, piece by piece in order: for each piece a fingerprint of everything
// that decides its pixels (its vertices, the content of the textures it samples, the stencil state it
// is drawn under) and the frame pixels it may touch. Two records of the same stretch, a frame apart,
// tell where the two pictures can differ: only where a piece of one is not matched, in order, by the
// same piece in the other.
class DrawRecord {
public:
    struct Piece {
        std::uint64_t fingerprint = 0;
        Rect pixels; // frame pixels, whole numbers
    };

    // Builds a fingerprint from the bytes of what it is given.
    class Fingerprint {
    public:
        void add(const void* bytes, std::size_t count);
        void add(std::uint64_t value);
        std::uint64_t value() const { return value_; }

    private:
        std::uint64_t value_ = 0x84222325cbf29ce4ull;
    };

    void clear() { pieces_.clear(); }
    void add(std::uint64_t fingerprint, const Rect& pixels) { pieces_.push_back({fingerprint, pixels}); }
    const std::vector<Piece>& pieces() const { return pieces_; }
    void swap(DrawRecord& other) { pieces_.swap(other.pieces_); }

    // The frame pixels where a picture drawn as `before` and one drawn as `after` may differ, as a few
    // rectangles within `frame` (pixels, lower-left at 0, 0): the pieces of each not matched by the
    // other, near ones joined where drawing their joined rectangle once costs less than drawing each
    // (a rectangle costs about `pixelsPerRectangle` pixels besides its own), and at most
    // `mostRectangles`. Empty when both drew the same.
    static std::vector<Rect> changedAreas(const DrawRecord& before, const DrawRecord& after, Size frame,
                                          float pixelsPerRectangle, std::size_t mostRectangles);
    // `rects` within `frame`, near ones joined as changedAreas joins them.
    static std::vector<Rect> joinedAreas(const std::vector<Rect>& rects, Size frame, float pixelsPerRectangle,
                                         std::size_t mostRectangles);

private:
    std::vector<Piece> pieces_;
};

} // namespace engine
