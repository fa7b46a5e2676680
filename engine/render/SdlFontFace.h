#pragma once

#include "engine/render/FontFace.h"
#include "engine/render/SdlFontFile.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// A font face through SDL_ttf: the desktop's and the tests' text. The faces of one file share its open
// font (SdlFontFile), which each sets to its own size to measure or draw.
class SdlFontFace : public FontFace {
public:
    SdlFontFace(std::shared_ptr<SdlFontFile> file, int pixelSize);
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    int lineSkip() const override;
    int textWidth(const std::string& text) const override;
    bool renderLine(const std::string& text, LineBitmap& bitmap, std::string& error) const override;

private:
    // Measuring sets the shared font to this face's size, which drops SDL_ttf's glyphs of every other
    // size: a header that goes between two sizes would load and hint each glyph again on every change.
    // Widths are kept per face instead, a bounded number of them.
    static constexpr std::size_t maxKeptWidths = 512;

    std::shared_ptr<SdlFontFile> file_;
    int pixelSize_;
    mutable std::unordered_map<std::string, int> keptWidths_;
};

} // namespace engine
