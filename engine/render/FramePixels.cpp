/*
 * Copies the bound framebuffer into memory, turns it the right way up and can write it out as a
 * PNG. Reading, pixel lookup and saving all rely on one layout: four bytes a pixel, red first,
 * with no padding between rows.
 */
#include "engine/render/FramePixels.h"

#include "engine/render/GlError.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

FramePixels FramePixels::read(int width, int height) {
    FramePixels frame;
    frame.width_ = std::max(width, 0);
    frame.height_ = std::max(height, 0);
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width_) * 4;
    frame.bytes_.resize(rowBytes * frame.height_);
    // The offsets below count on rows without padding; an alignment of 8 left in the context would
    // pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width_, frame.height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.bytes_.data());
    GlError::debugCheck("FramePixels read");
    // GL's rows start at the bottom; images start at the top. Turned over in place: a second frame's
    // worth of bytes would be the largest thing a screenshot holds.
    std::vector<std::uint8_t> row(rowBytes);
    // Rows are swapped from the outside in. With 5 rows the loop stops at row 2, which is already
    // in place.
    for (int top = 0, bottom = frame.height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = frame.bytes_.data() + static_cast<std::size_t>(top) * rowBytes;
        std::uint8_t* lower = frame.bytes_.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    return frame;
}

Color4B FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    const std::uint8_t* pixel = bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool FramePixels::savePng(const std::string& path, std::string& error) const {
    if (width_ == 0 || height_ == 0) {
        error = "the frame is empty";
        return false;
    }
    // The surface borrows the bytes instead of copying them, so they must outlive it. SDL takes a
    // non-const pointer, hence the cast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(bytes_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        error = IMG_GetError();
    // Frees the surface alone; the pixels still belong to `bytes_`.
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
