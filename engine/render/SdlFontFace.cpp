#include "engine/render/SdlFontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& path, int pixelSize,
                                         std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), std::max(pixelSize, 1));
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::make_unique<SdlFontFace>(font);
}

void FontFace::releaseLibrary() {
    if (TTF_WasInit())
        TTF_Quit();
}

SdlFontFace::~SdlFontFace() {
    TTF_CloseFont(font_);
}

int SdlFontFace::lineSkip() const {
    return TTF_FontLineSkip(font_);
}

int SdlFontFace::textWidth(const std::string& text) const {
    if (text.empty())
        return 0;
    int width = 0;
    int height = 0;
    return TTF_SizeUTF8(font_, text.c_str(), &width, &height) == 0 ? width : 0;
}

bool SdlFontFace::renderLine(const std::string& text, LineBitmap& bitmap, std::string& error) const {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        error = TTF_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    bitmap.width = converted->w;
    bitmap.height = converted->h;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    SDL_LockSurface(converted);
    for (int row = 0; row < converted->h; ++row) {
        const auto* source = static_cast<const std::uint8_t*>(converted->pixels) +
                             static_cast<std::size_t>(row) * converted->pitch;
        std::uint8_t* target = bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width;
        for (int column = 0; column < converted->w; ++column)
            target[column] = source[column * 4 + 3];
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

} // namespace engine
