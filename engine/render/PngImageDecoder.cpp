#include "engine/render/ImageDecoder.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Rows decoded before they are handed on: a few hundred KiB for the widest sheet.
constexpr int kBandRows = 64;

enum class Outcome { Read, Refused, Failed };

void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    error->assign(message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng reports an error by jumping back to the setjmp below, past everything between: so this
// function owns nothing (the buffer is the caller's) and reads none of its locals after the jump.
Outcome decode(png_structp png, png_infop info, std::FILE* file, std::vector<std::uint8_t>& band,
               const ImageDecoder::SizeHandler& onSize, const ImageDecoder::RowsHandler& onRows,
               std::string& error) {
    if (setjmp(png_jmpbuf(png)))
        return Outcome::Failed;
    png_init_io(png, file);
    png_read_info(png, info);
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    // Every kind of PNG (palette, grey, 16-bit, with or without alpha) comes out as 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (width <= 0 || height <= 0 || rowBytes != static_cast<std::size_t>(width) * 4) {
        error = "an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return Outcome::Failed;
    }
    if (!onSize(width, height, error))
        return Outcome::Refused;
    // Every pass of an interlaced image touches every row: that one is read whole.
    const int bandRows = passes > 1 ? height : std::min(height, kBandRows);
    band.resize(rowBytes * static_cast<std::size_t>(bandRows));
    for (int first = 0; first < height; first += bandRows) {
        const int rows = std::min(bandRows, height - first);
        for (int pass = 0; pass < passes; ++pass) {
            for (int row = 0; row < rows; ++row)
                png_read_row(png, band.data() + static_cast<std::size_t>(row) * rowBytes, nullptr);
        }
        onRows(first, rows, band.data());
    }
    png_read_end(png, nullptr);
    return Outcome::Read;
}

} // namespace

bool ImageDecoder::readFile(const std::string& filePath, const SizeHandler& onSize, const RowsHandler& onRows,
                            std::string& error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(filePath.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::string pngError;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<std::uint8_t> band;
    const Outcome outcome = decode(png, info, file.get(), band, onSize, onRows, error);
    png_destroy_read_struct(&png, &info, nullptr);
    if (outcome == Outcome::Failed && !pngError.empty())
        error = "not a readable PNG file (" + pngError + ")";
    return outcome == Outcome::Read;
}

} // namespace engine
