#pragma once

#include "engine/render/TextLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Renders laid-out text into a coverage bitmap with the platform's FontFace, at the pixel size the layout was
// measured with (FontLibrary::pixelSizeFor: font size x content scale factor).
class LabelRasterizer {
public:
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage; // one byte per pixel, rows top to bottom
        // Where the bitmap's top-left corner lies in the label's content, points, y down from the top.
        float left = 0.0f;
        float top = 0.0f;
    };

    // A text that is equal for two layouts exactly when they rasterise to the same bitmap (colour is
    // applied when drawing, so it is not part of it).
    static std::string cacheKey(const TextLayout& layout, const std::string& fontPath, int pixelSize,
                                float contentScaleFactor);
    // Nothing when there is no ink to draw or the font cannot be opened.
    static std::optional<Bitmap> rasterize(const TextLayout& layout, const std::string& fontPath,
                                           int pixelSize, float contentScaleFactor);
};

} // namespace engine
