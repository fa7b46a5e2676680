/*
 * Folds a picture's alpha into one running minimum per block, so a rectangle is later judged from
 * a few bytes. Feed the rows through addRows before asking allAbove: a block not yet fed still
 * holds 255 and passes as solid.
 */
#include "engine/render/AlphaBlocks.h"

#include <algorithm>

namespace engine {

AlphaBlocks::AlphaBlocks(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      blocksWide_((width_ + kBlockSide - 1) / kBlockSide) {
    // Rounded up so a partial block at the edge gets an entry: height 20 gives 27 / 8 = 3.
    const int blocksHigh = (height_ + kBlockSide - 1) / kBlockSide;
    leastAlpha_.assign(static_cast<std::size_t>(blocksWide_) * static_cast<std::size_t>(blocksHigh), 255);
}

void AlphaBlocks::addRows(int firstRow, int rowCount, const std::uint8_t* rgba) {
    for (int row = 0; row < rowCount; ++row) {
        const int y = firstRow + row;
        if (y < 0 || y >= height_)
            continue;
        std::uint8_t* blocks = leastAlpha_.data() + static_cast<std::size_t>(y / kBlockSide) * blocksWide_;
        // The source offset counts from the band's start, not from the picture's top.
        const std::uint8_t* texel =
            rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) * 4;
        for (int x = 0; x < width_; ++x, texel += 4) {
            std::uint8_t& least = blocks[x / kBlockSide];
            least = std::min(least, texel[3]);
        }
    }
}

bool AlphaBlocks::allAbove(int left, int top, int right, int bottom, std::uint8_t alpha) const {
    if (leastAlpha_.empty() || left < 0 || top < 0 || right > width_ || bottom > height_ || left >= right ||
        top >= bottom)
        return false;
    // `bottom` is exclusive: 16 ends at block row 15 / 8 = 1, leaving row 2 untested.
    for (int blockY = top / kBlockSide; blockY <= (bottom - 1) / kBlockSide; ++blockY) {
        const std::uint8_t* row = leastAlpha_.data() + static_cast<std::size_t>(blockY) * blocksWide_;
        for (int blockX = left / kBlockSide; blockX <= (right - 1) / kBlockSide; ++blockX) {
            if (row[blockX] <= alpha)
                return false;
        }
    }
    return true;
}

} // namespace engine
