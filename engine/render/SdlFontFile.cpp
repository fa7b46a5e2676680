#include "engine/render/SdlFontFile.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

namespace engine {

namespace {

// The files open now. Weak: a file closes with the last face that uses it, not at shutdown.
std::map<std::filesystem::path, std::weak_ptr<SdlFontFile>>& openFiles() {
    static std::map<std::filesystem::path, std::weak_ptr<SdlFontFile>> files;
    return files;
}

} // namespace

std::shared_ptr<SdlFontFile> SdlFontFile::open(const std::filesystem::path& path, int pixelSize,
                                               std::string& error) {
    auto& files = openFiles();
    std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
    if (const auto found = files.find(path); found != files.end())
        return found->second.lock();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    const int size = std::max(pixelSize, 1);
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    std::shared_ptr<SdlFontFile> file(new SdlFontFile(font, size));
    files[path] = file;
    return file;
}

SdlFontFile::~SdlFontFile() {
    TTF_CloseFont(font_);
}

_TTF_Font* SdlFontFile::atSize(int pixelSize, std::string& error) {
    const int size = std::max(pixelSize, 1);
    if (size == pixelSize_)
        return font_;
    // SDL_ttf opens a font by setting its size this same way, so the metrics match an opened one's.
    if (TTF_SetFontSize(font_, size) != 0) {
        error = "cannot set the font to " + std::to_string(size) + " pixels: " + TTF_GetError();
        pixelSize_ = 0; // half set: the next use sets its size again
        return nullptr;
    }
    pixelSize_ = size;
    return font_;
}

} // namespace engine
