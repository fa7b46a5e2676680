#pragma once

#include "engine/render/FontFace.h"

struct _TTF_Font;

namespace engine {

// A font face through SDL_ttf: the desktop's and the tests' text.
class SdlFontFace : public FontFace {
public:
    explicit SdlFontFace(_TTF_Font* font) : font_(font) {}
    ~SdlFontFace() override;
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    int lineSkip() const override;
    int textWidth(const std::string& text) const override;
    bool renderLine(const std::string& text, LineBitmap& bitmap, std::string& error) const override;

private:
    _TTF_Font* font_;
};

} // namespace engine
