#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads image files into plain pixels. The platform supplies the reader (SDL_image on the desktop,
// stb_image in the browser).
class ImageDecoder {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba; // straight (not premultiplied) alpha, rows top to bottom
    };

    // The image at `filePath`; nothing, with the reason in `error`, when it cannot be read.
    static std::optional<Pixels> readFile(const std::string& filePath, std::string& error);
};

} // namespace engine
