#include "FrameShot.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Rows read back and written at a time.
constexpr int kBandRows = 64;

void onPngError(png_structp png, png_const_charp message) {
    static_cast<std::string*>(png_get_error_ptr(png))->assign(message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng reports an error by jumping back to the setjmp below, past everything between: so this
// function owns nothing (the band is the caller's) and reads none of its locals after the jump.
bool encode(png_structp png, png_infop info, std::FILE* file, int width, int height,
            std::vector<std::uint8_t>& band) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int top = 0; top < height; top += kBandRows) {
        const int rows = std::min(kBandRows, height - top);
        // GL counts rows from the bottom; the file lists them from the top.
        glReadPixels(0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        for (int row = rows - 1; row >= 0; --row)
            png_write_row(png, band.data() + static_cast<std::size_t>(row) * rowBytes);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool FrameShot::save(int width, int height, const std::filesystem::path& path, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the frame is empty";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string pngError;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<std::uint8_t> band(static_cast<std::size_t>(width) * 4 * std::min(height, kBandRows));
    const bool encoded = encode(png, info, file.get(), width, height, band);
    png_destroy_write_struct(&png, &info);
    // Whatever is still buffered reaches the file here: a full disk shows up now, not before.
    const bool closed = std::fclose(file.release()) == 0;
    if (!encoded || !closed) {
        error = "cannot write " + path.string() + ": " + (encoded ? std::strerror(errno) : pngError);
        return false;
    }
    return true;
}
