#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct _TTF_Font;

namespace engine {

// One font file open through SDL_ttf, shared by the faces of all the sizes it is used at. Every open
// SDL_ttf font holds its own FreeType face and HarfBuzz shaping tables (over 100 KiB each), and a game
// sets its text in a dozen sizes of a few files: one open font per file, resized when a face of
// another size uses it, keeps that once. Closed with the last face that holds it.
class SdlFontFile {
public:
    // The font file at `path`, shared when it is already open; nothing, with the reason in `error`.
    static std::shared_ptr<SdlFontFile> open(const std::filesystem::path& path, int pixelSize,
                                             std::string& error);
    ~SdlFontFile();
    SdlFontFile(const SdlFontFile&) = delete;
    SdlFontFile& operator=(const SdlFontFile&) = delete;

    // The font set to `pixelSize` pixels per em (measured and drawn exactly as one opened at that
    // size); null, with the reason in `error`, when the font cannot take that size.
    _TTF_Font* atSize(int pixelSize, std::string& error);

private:
    SdlFontFile(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}

    _TTF_Font* font_;
    int pixelSize_; // the size the font is set to now
};

} // namespace engine
