#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType font opened at one pixel size: what text layout measures and labels rasterise with.
// The platform supplies the implementation (SDL_ttf on the desktop, stb_truetype in the browser).
class FontFace {
public:
    // White text as coverage: one byte per pixel, rows top to bottom.
    struct LineBitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };

    // The font file at `path` opened at `pixelSize` pixels per em; nothing, with the reason in `error`.
    static std::unique_ptr<FontFace> open(const std::filesystem::path& path, int pixelSize,
                                          std::string& error);
    // Frees what the font machinery itself holds, once every face is closed (at shutdown).
    static void releaseLibrary();

    virtual ~FontFace() = default;

    // Pixels from one baseline to the next.
    virtual int lineSkip() const = 0;
    // Advance width of `text` (UTF-8) in pixels.
    virtual int textWidth(const std::string& text) const = 0;
    // One line of text, as tall as the font's ascent plus descent; false with the reason in `error`.
    virtual bool renderLine(const std::string& text, LineBitmap& bitmap, std::string& error) const = 0;
};

} // namespace engine
