/*
 * Measures and draws lines of text through SDL_ttf, one face standing for one font file at one
 * pixel size. Faces of the same file share one TTF_Font, so a call that needs the font has atSize
 * set it to this face's size and uses the pointer at once, before another face can resize it.
 * Measured widths stay in the face, so measuring a text again leaves the shared font alone.
 */
#include "engine/render/SdlFontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& path, int pixelSize,
                                         std::string& error) {
    // A file that is already open comes back at whatever size it was last set to, not at
    // pixelSize.
    std::shared_ptr<SdlFontFile> file = SdlFontFile::open(path, pixelSize, error);
    if (!file)
        return nullptr;
    // A file that takes no size would give a face that measures everything as nothing.
    if (!file->atSize(pixelSize, error))
        return nullptr;
    return std::make_unique<SdlFontFace>(std::move(file), pixelSize);
}

void FontFace::releaseLibrary() {
    // Let every face go first: ~SdlFontFile calls TTF_CloseFont, which needs the library still
    // running. A later open starts it again.
    if (TTF_WasInit())
        TTF_Quit();
}

SdlFontFace::SdlFontFace(std::shared_ptr<SdlFontFile> file, int pixelSize)
    : file_(std::move(file)), pixelSize_(pixelSize) {}

int SdlFontFace::lineSkip() const {
    std::string error;
    TTF_Font* font = file_->atSize(pixelSize_, error);
    return font ? TTF_FontLineSkip(font) : 0;
}

int SdlFontFace::textWidth(const std::string& text) const {
    if (text.empty())
        return 0;
    if (const auto kept = keptWidths_.find(text); kept != keptWidths_.end())
        return kept->second;
    std::string error;
    TTF_Font* font = file_->atSize(pixelSize_, error);
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
        return 0; // not kept: a font that failed to take its size may take it next time
    // At the limit the whole table goes: the 513th distinct text empties it and is then kept
    // alone.
    if (keptWidths_.size() >= maxKeptWidths)
        keptWidths_.clear();
    keptWidths_.emplace(text, width);
    return width;
}

bool SdlFontFace::renderLine(const std::string& text, LineBitmap& bitmap, std::string& error) const {
    TTF_Font* font = file_->atSize(pixelSize_, error);
    if (!font)
        return false;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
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
        // SDL may pad its rows, so the source steps by pitch while coverage is packed at width
        // bytes a row. Of each RGBA pixel only the alpha is kept: byte 11 for column 2.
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
