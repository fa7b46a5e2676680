#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The least alpha of each 8 x 8 block of a picture's texels: enough to answer, without the picture,
// whether every texel of a rectangle lies above an alpha. The renderer asks it where a clipping mask is
// solid, so that what lies wholly inside needs no mask lookup. A few bytes per block; an empty
// summary (a picture it was not made for) answers no to every rectangle.
class AlphaBlocks {
public:
    static constexpr int kBlockSide = 8;

    AlphaBlocks() = default;
    // A width x height picture whose rows are given by addRows.
    AlphaBlocks(int width, int height);
    // Takes `rowCount` rows of RGBA texels from row `firstRow` on (top to bottom, tightly packed); the
    // picture's rows may come in bands, in any order, each once.
    void addRows(int firstRow, int rowCount, const std::uint8_t* rgba);

    // Whether every texel of columns [left, right) and rows [top, bottom) has alpha above `alpha`.
    // Blocks are tested whole, so the answer errs towards no near the picture's soft edges; a rectangle
    // reaching outside the picture gets no.
    bool allAbove(int left, int top, int right, int bottom, std::uint8_t alpha) const;

private:
    int width_ = 0;
    int height_ = 0;
    int blocksWide_ = 0;
    std::vector<std::uint8_t> leastAlpha_;
};

} // namespace engine
