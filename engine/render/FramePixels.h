#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A copy of what the GL frame holds: RGBA bytes, rows top to bottom (as images are stored).
class FramePixels {
public:
    // Reads the current framebuffer's lower-left `width` x `height` pixels (glReadPixels, flipped).
    static FramePixels read(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel `x` from the left and `y` from the top.
    Color4B at(int x, int y) const;

    // Writes a PNG with SDL_image; false with the reason in `error`.
    bool savePng(const std::string& path, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace engine
