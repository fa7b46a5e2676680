/*
 * Reads a PNG into memory, decodes it to RGBA with 8 bits per channel and passes size and pixels
 * to the caller's handlers. stb_image is built without file access, so the bytes come from
 * AssetFiles.
 */
#include "engine/render/ImageDecoder.h"

#include "engine/platform/AssetFiles.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <optional>
#include <string>

// stb_image decodes the whole picture; it is handed on as one band.
bool engine::ImageDecoder::readFile(const std::string& filePath, const SizeHandler& onSize,
                                    const RowsHandler& onRows, std::string& error) {
    const std::optional<std::string> bytes = AssetFiles::readBytes(filePath);
    if (!bytes) {
        error = "cannot read the file";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds; `channels` receives the file's
    // own count.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                             static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (!decoded) {
        error = stbi_failure_reason();
        return false;
    }
    // The size goes first, and a handler returning false gets no rows and makes the whole read
    // fail.
    const bool read = onSize(width, height, error);
    if (read)
        onRows(0, height, decoded);
    // Freed on both paths, so onRows must be done with the pixels when it returns.
    stbi_image_free(decoded);
    return read;
}
