#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Rows converted before they are handed on.
constexpr int kBandRows = 64;

} // namespace

// SDL_image decodes the whole picture; it is converted and handed on a band at a time, so that no
// second whole copy is made of it.
bool ImageDecoder::readFile(const std::string& filePath, const SizeHandler& onSize, const RowsHandler& onRows,
                            std::string& error) {
    SDL_Surface* loaded = IMG_Load(filePath.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // SDL_ConvertPixels takes no palette: a palette picture is made RGBA whole first.
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            error = std::string("cannot convert: ") + SDL_GetError();
            return false;
        }
        loaded = rgba;
    }
    const int width = loaded->w;
    const int height = loaded->h;
    bool read = onSize(width, height, error);
    const int rowBytes = width * 4;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(rowBytes) * std::min(height, kBandRows));
    SDL_LockSurface(loaded);
    for (int first = 0; read && first < height; first += kBandRows) {
        const int rows = std::min(kBandRows, height - first);
        // RGBA32 is R, G, B, A in memory order whatever the machine: what GL_RGBA wants.
        const auto* source = static_cast<const std::uint8_t*>(loaded->pixels) +
                             static_cast<std::size_t>(first) * loaded->pitch;
        if (SDL_ConvertPixels(width, rows, loaded->format->format, source, loaded->pitch,
                              SDL_PIXELFORMAT_RGBA32, band.data(), rowBytes) != 0) {
            error = std::string("cannot convert: ") + SDL_GetError();
            read = false;
            break;
        }
        onRows(first, rows, band.data());
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    return read;
}

} // namespace engine
