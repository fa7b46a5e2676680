#pragma once

#include "engine/render/FontFace.h"
#include "engine/render/TextLayout.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Opens TrueType fonts through the platform's FontFace (cached per file and pixel size) and lays out text.
// Sizes given to `layout` are points; fonts are opened at points x content scale factor pixels so the
// measurement matches what is later rasterised. Fonts are named by asset path ("fonts/GothamBook.ttf");
// like every asset name, one that leaves the asset folder (absolute, "..") is refused.
class FontLibrary {
public:
    static FontLibrary& instance();

    // Lines, line positions and content size of `text` in the font at `fontPath` (asset path). A `box`
    // width > 0 wraps at word boundaries; explicit "\n" always breaks. A missing font is logged once and
    // gives an empty layout.
    TextLayout layout(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                      HorizontalAlignment hAlign, VerticalAlignment vAlign);

    // The pixel size a font of `fontSize` points is opened at: points x content scale factor, rounded,
    // at least 1. Rasterising uses the same size as measuring.
    static int pixelSizeFor(float fontSize);

    // The font opened at `pixelSize` pixels, or null when it cannot be opened. Owned by the library.
    FontFace* font(const std::string& fontPath, int pixelSize);

    // Closes every font (before the content scale factor changes, and at shutdown).
    void clear();

    ~FontLibrary();

private:
    FontLibrary() = default;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> fonts_;
};

} // namespace engine
