/*
 * Reads PNG files through the decoder's two callbacks and compares the result with SDL_image's,
 * then checks that refused, damaged and absent files fail with a reason. The size callback comes
 * first and may refuse; the rows then arrive in bands, which decode gathers into one buffer.
 */
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::ImageDecoder;

// The pixels lie row after row from the top, four bytes each, with no padding between rows. After
// a failed read they may be filled only in part, so read is to be checked first.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    int rowsSeen = 0; // rows handed on, each band expected right after the one before
    bool read = false;
    std::string error;
};

Decoded decode(const std::filesystem::path& file) {
    Decoded result;
    const auto onSize = [&result](int width, int height, std::string&) {
        result.width = width;
        result.height = height;
        // The buffer gets its full size before any band arrives, since onRows copies straight into
        // it.
        result.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        return true;
    };
    const auto onRows = [&result](int firstRow, int rowCount, std::uint8_t* rgba) {
        EXPECT_EQ(firstRow, result.rowsSeen) << "bands come top to bottom, none left out";
        const std::size_t rowBytes = static_cast<std::size_t>(result.width) * 4;
        // A band goes to the place its first row gives: in a picture 10 pixels wide, row 64 starts
        // at byte 64 * 40 = 2560.
        std::memcpy(result.rgba.data() + firstRow * rowBytes, rgba, rowCount * rowBytes);
        result.rowsSeen = firstRow + rowCount;
    };
    result.read = ImageDecoder::readFile(file.string(), onSize, onRows, result.error);
    return result;
}

// Every kind of PNG (70 rows: more than one band) comes out as the 8-bit straight-alpha RGBA that
// SDL_image makes of it, whole.
TEST(ImageDecoder, EveryKindOfPngComesOutAsRgba) {
    const std::filesystem::path folder = tilecrest_test::TestEnvironment::fixtures("render") / "png";
    for (const char* name : {"rgba.png", "rgb.png", "grey.png", "grey_alpha.png", "palette_transparent.png",
                             "grey16.png", "rgba16.png", "interlaced.png"}) {
        SCOPED_TRACE(name);
        const Decoded decoded = decode(folder / name);
        ASSERT_TRUE(decoded.read) << decoded.error;
        // onRows checks that the bands follow one another; this checks that they also reach the
        // last row.
        EXPECT_EQ(decoded.rowsSeen, decoded.height);

        SDL_Surface* loaded = IMG_Load((folder / name).c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // Grey, palette and other layouts are brought to the same four bytes a pixel, so that the
        // bytes can be compared directly.
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(expected, nullptr);
        ASSERT_EQ(decoded.width, expected->w);
        ASSERT_EQ(decoded.height, expected->h);
        const std::size_t rowBytes = static_cast<std::size_t>(expected->w) * 4;
        for (int row = 0; row < expected->h; ++row) {
            // SDL may pad its rows while the decoded ones are tightly packed, so each row is found
            // by its own stride and compared separately.
            const auto* want = static_cast<const std::uint8_t*>(expected->pixels) + row * expected->pitch;
            EXPECT_EQ(std::memcmp(decoded.rgba.data() + row * rowBytes, want, rowBytes), 0) << "row " << row;
        }
        SDL_FreeSurface(expected);
    }
}

TEST(ImageDecoder, ARefusedSizeOrABrokenFileEndsTheReadWithItsReason) {
    const std::filesystem::path picture =
        tilecrest_test::TestEnvironment::fixtures("render") / "png/rgba.png";
    int bands = 0;
    std::string error;
    // Turns down every size; the reason it sets must reach the caller unchanged, and no band may
    // be handed on.
    const auto refuse = [](int, int, std::string& reason) {
        reason = "too large";
        return false;
    };
    const auto count = [&bands](int, int, std::uint8_t*) { ++bands; };
    EXPECT_FALSE(ImageDecoder::readFile(picture.string(), refuse, count, error));
    EXPECT_EQ(error, "too large");
    EXPECT_EQ(bands, 0);

    // Cut short in its pixel data: libpng gives up partway, and says why.
    tilecrest_test::TemporaryDirectory folder;
    std::ifstream in(picture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path cut = folder.path() / "cut.png";
    // The unnamed stream is closed at the end of this statement, so the half file is complete on
    // disk before it is decoded.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // A picture that breaks off, a file that is no picture, and a name under which nothing was
    // written: each must fail with some reason, whose wording is left open.
    for (const std::filesystem::path& broken :
         {cut, tilecrest_test::TestEnvironment::fixtures("engine") / "not_a_picture.png",
          folder.path() / "missing.png"}) {
        SCOPED_TRACE(broken.filename().string());
        const Decoded decoded = decode(broken);
        EXPECT_FALSE(decoded.read);
        EXPECT_FALSE(decoded.error.empty());
    }
}

} // namespace
