#pragma once

#include "engine/render/FontFace.h"

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

// A font face through stb_truetype: the browser build's text, from the same font files as the desktop.
// Metrics follow what the desktop's FreeType gives for a font opened at N pixels: N pixels per em, the
// line skip from the font's ascent, descent and line gap, advances rounded to whole pixels.
class StbFontFace : public engine::FontFace {
public:
    StbFontFace(std::shared_ptr<const std::string> fileBytes, std::unique_ptr<stbtt_fontinfo> info,
                int pixelSize);
    ~StbFontFace() override;

    int lineSkip() const override;
    int textWidth(const std::string& text) const override;
    bool renderLine(const std::string& text, LineBitmap& bitmap, std::string& error) const override;

private:
    // Pixels from the glyph of points[i] to the next one's, kerning included.
    int advance(const std::vector<int>& points, std::size_t i) const;

    std::shared_ptr<const std::string> fileBytes_; // stb_truetype reads the font from these bytes
    std::unique_ptr<stbtt_fontinfo> info_;
    float scale_ = 1.0f;
    int ascent_ = 0;  // pixels above the baseline
    int descent_ = 0; // pixels below it (positive)
    int lineSkip_ = 0;
};
