#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Reads image files into plain pixels, a band of rows at a time: a large picture is handed on (to the
// GPU) band by band and never held whole beside the copy it ends up in. The platform supplies the
// reader (libpng on the desktop, stb_image in the browser).
class ImageDecoder {
public:
    // Called once with the image's size in pixels, before any rows; false, with the reason in `error`,
    // refuses the image and ends the read.
    using SizeHandler = std::function<bool(int width, int height, std::string& error)>;
    // Called with each band of rows in turn, top to bottom: `rowCount` rows from `firstRow` on, of
    // straight (not premultiplied) RGBA, tightly packed. The pixels are the handler's to change; they
    // are overwritten after it returns.
    using RowsHandler = std::function<void(int firstRow, int rowCount, std::uint8_t* rgba)>;

    // Reads the image at `filePath`; false, with the reason in `error`, when it cannot be read (rows
    // already handed on are then to be thrown away).
    static bool readFile(const std::string& filePath, const SizeHandler& onSize, const RowsHandler& onRows,
                         std::string& error);
};

} // namespace engine
