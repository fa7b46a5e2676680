/*
 * Reads an image's size from the first 24 bytes of a PNG, without decoding pixels or touching GL.
 * A file that is missing, too short, not a PNG or of invalid size is logged and gives no value.
 */
#include "engine/render/ImageFile.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Bytes 0, 0, 1, 2 give 258. Each is widened to unsigned first, since shifting a promoted int by
// 24 could reach its sign bit.
std::uint32_t readBigEndian32(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

} // namespace

std::optional<Size> ImageFile::pixelSize(const std::string& assetPath) {
    const std::filesystem::path path = AssetFiles::instance().fullPath(assetPath);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        Log::error("Missing image: " + (path.empty() ? assetPath : path.string()));
        return std::nullopt;
    }
    // A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width, height.
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature 8, then length, type, width and height at 4 bytes each: 24 in all, with the width
    // at offset 16 and the height at 20.
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A short file is caught first, before its zero-filled remainder is compared.
    if (in.gcount() != static_cast<std::streamsize>(header.size()) ||
        std::memcmp(header.data(), signature, sizeof signature) != 0 ||
        std::memcmp(&header[12], "IHDR", 4) != 0) {
        Log::error("Not a PNG image: " + path.string());
        return std::nullopt;
    }
    const std::uint32_t width = readBigEndian32(&header[16]);
    const std::uint32_t height = readBigEndian32(&header[20]);
    // PNG limits both to 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        Log::error("PNG image with an invalid size: " + path.string());
        return std::nullopt;
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

} // namespace engine
