#include "engine/render/LabelRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

int toPixels(float points, float contentScaleFactor) {
    return static_cast<int>(std::lround(points * contentScaleFactor));
}

// The bitmap cut down to the rows and columns that hold ink, its place moved to match; nothing when it
// holds none. The line boxes a font renders are much larger than their glyphs (ascent, descent, side
// bearings): every texel cut is one the GPU does not shade, and a small letter inside a clipping
// window more often lies wholly inside its solid part, where it needs no mask.
std::optional<LabelRasterizer::Bitmap> trimmedToInk(const LabelRasterizer::Bitmap& bitmap,
                                                    float contentScaleFactor) {
    int left = bitmap.width, right = -1, top = bitmap.height, bottom = -1;
    for (int row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* line = bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width;
        for (int column = 0; column < bitmap.width; ++column) {
            if (line[column] == 0)
                continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0)
        return std::nullopt;
    LabelRasterizer::Bitmap trimmed;
    trimmed.width = right - left + 1;
    trimmed.height = bottom - top + 1;
    trimmed.left = bitmap.left + static_cast<float>(left) / contentScaleFactor;
    trimmed.top = bitmap.top + static_cast<float>(top) / contentScaleFactor;
    trimmed.coverage.resize(static_cast<std::size_t>(trimmed.width) * trimmed.height);
    for (int row = 0; row < trimmed.height; ++row) {
        const std::uint8_t* source =
            bitmap.coverage.data() + static_cast<std::size_t>(top + row) * bitmap.width + left;
        std::copy(source, source + trimmed.width,
                  trimmed.coverage.begin() + static_cast<std::ptrdiff_t>(row) * trimmed.width);
    }
    return trimmed;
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
    const FontFace* font = FontLibrary::instance().font(fontPath, pixelSize);
    if (!font)
        return std::nullopt;

    struct RenderedLine {
        FontFace::LineBitmap bitmap;
        int x = 0;
        int y = 0;
    };
    std::vector<RenderedLine> rendered;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const TextLayout::Line& line : layout.lines) {
        if (line.text.empty())
            continue;
        // White text: the colour comes from the vertices, so one bitmap serves every colour.
        RenderedLine entry{{}, toPixels(line.x, contentScaleFactor), toPixels(line.y, contentScaleFactor)};
        std::string error;
        if (!font->renderLine(line.text, entry.bitmap, error)) {
            Log::warning("Cannot render text line \"" + line.text + "\": " + error);
            continue;
        }
        minX = std::min(minX, entry.x);
        minY = std::min(minY, entry.y);
        maxX = std::max(maxX, entry.x + entry.bitmap.width);
        maxY = std::max(maxY, entry.y + entry.bitmap.height);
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
        for (int row = 0; row < line.bitmap.height; ++row) {
            const std::uint8_t* source =
                line.bitmap.coverage.data() + static_cast<std::size_t>(row) * line.bitmap.width;
            std::uint8_t* target = bitmap.coverage.data() +
                                   static_cast<std::size_t>(line.y - minY + row) * bitmap.width +
                                   (line.x - minX);
            // Lines may touch; keep the stronger ink where they do.
            for (int column = 0; column < line.bitmap.width; ++column)
                target[column] = std::max(target[column], source[column]);
        }
    }
    return trimmedToInk(bitmap, contentScaleFactor);
}

} // namespace engine
