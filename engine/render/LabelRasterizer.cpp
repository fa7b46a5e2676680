#include "engine/render/LabelRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int toPixels(float points, float contentScaleFactor) {
    return static_cast<int>(std::lround(points * contentScaleFactor));
}

} // namespace

std::string LabelRasterizer::cacheKey(const TextLayout& layout, const std::string& fontPath, int pixelSize,
                                      float contentScaleFactor) {
    std::string key = fontPath;
    key += '\n';
    key += std::to_string(pixelSize);
    for (const TextLayout::Line& line : layout.lines) {
        key += '\n';
        key += std::to_string(toPixels(line.x, contentScaleFactor));
        key += ',';
        key += std::to_string(toPixels(line.y, contentScaleFactor));
        key += ',';
        key += line.text;
    }
    return key;
}

std::optional<LabelRasterizer::Bitmap> LabelRasterizer::rasterize(const TextLayout& layout,
                                                                  const std::string& fontPath, int pixelSize,
                                                                  float contentScaleFactor) {
    TTF_Font* font = FontLibrary::instance().font(fontPath, pixelSize);
    if (!font)
        return std::nullopt;

    struct RenderedLine {
        SurfacePtr surface;
        int x = 0;
        int y = 0;
    };
    std::vector<RenderedLine> rendered;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const TextLayout::Line& line : layout.lines) {
        if (line.text.empty())
            continue;
        // White text: the colour comes from the vertices, so one bitmap serves every colour.
        SurfacePtr surface(TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) {
            Log::warning("Cannot render text line \"" + line.text + "\": " + TTF_GetError());
            continue;
        }
        RenderedLine entry{std::move(surface), toPixels(line.x, contentScaleFactor),
                           toPixels(line.y, contentScaleFactor)};
        minX = std::min(minX, entry.x);
        minY = std::min(minY, entry.y);
        maxX = std::max(maxX, entry.x + entry.surface->w);
        maxY = std::max(maxY, entry.y + entry.surface->h);
        rendered.push_back(std::move(entry));
    }
    if (rendered.empty())
        return std::nullopt;

    Bitmap bitmap;
    bitmap.width = maxX - minX;
    bitmap.height = maxY - minY;
    bitmap.left = static_cast<float>(minX) / contentScaleFactor;
    bitmap.top = static_cast<float>(minY) / contentScaleFactor;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    for (const RenderedLine& line : rendered) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(line.surface.get(), SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted)
            continue;
        SDL_LockSurface(converted);
        for (int row = 0; row < converted->h; ++row) {
            const auto* source = static_cast<const std::uint8_t*>(converted->pixels) +
                                 static_cast<std::size_t>(row) * converted->pitch;
            std::uint8_t* target = bitmap.coverage.data() +
                                   static_cast<std::size_t>(line.y - minY + row) * bitmap.width +
                                   (line.x - minX);
            for (int column = 0; column < converted->w; ++column) {
                // Lines may touch; keep the stronger ink where they do.
                target[column] = std::max(target[column], source[column * 4 + 3]);
            }
        }
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
    }
    return bitmap;
}

} // namespace engine
