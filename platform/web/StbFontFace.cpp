/*
 * Opens TrueType files and measures and draws single lines of text with stb_truetype. Opening
 * shares the file's bytes between faces and gives each face its own scale from font units to
 * pixels. Measuring and drawing decode the text the same way and step by the same rounded
 * advances, so the pen ends exactly at the measured width. Drawing fills one byte of coverage per
 * pixel, rows from the top.
 */
#include "StbFontFace.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/platform/AssetFiles.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The UTF-8 text as code points; a malformed byte stands for itself so nothing is dropped silently.
std::vector<int> codePoints(const std::string& text) {
    std::vector<int> points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three. A stray continuation
        // byte (0x80 to 0xBF) counts as one.
        int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        // A sequence cut off by the end of the text is taken as a single byte, which keeps the
        // loop below inside the string.
        if (i + static_cast<std::size_t>(length) > text.size())
            length = 1;
        // The mask strips the length bits from the lead byte. For C3 A9 it is 0x1f, leaving 3;
        // then 3 << 6 | 0x29 gives 0xE9, an e with an acute accent.
        int point = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Font files are read once however many sizes are opened.
std::shared_ptr<const std::string> fileBytes(const std::filesystem::path& path) {
    // Weak pointers, so the cache keeps no font in memory: the bytes go with the last face using
    // them, and a later open reads the file again.
    static std::map<std::filesystem::path, std::weak_ptr<const std::string>> files;
    if (auto cached = files[path].lock())
        return cached;
    std::optional<std::string> contents = engine::AssetFiles::readBytes(path);
    // The entry for this path stays empty, so the next open tries the file again.
    if (!contents)
        return nullptr;
    auto bytes = std::make_shared<const std::string>(std::move(*contents));
    files[path] = bytes;
    return bytes;
}

} // namespace

std::unique_ptr<engine::FontFace> engine::FontFace::open(const std::filesystem::path& path, int pixelSize,
                                                         std::string& error) {
    std::shared_ptr<const std::string> bytes = fileBytes(path);
    if (!bytes) {
        error = "cannot read the file";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    auto info = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || !stbtt_InitFont(info.get(), data, offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    // `info` points into the string's characters. Moving the shared pointer leaves the string
    // where it is, so those pointers stay valid. A size below 1 becomes 1, which keeps the scale
    // positive.
    return std::make_unique<StbFontFace>(std::move(bytes), std::move(info), std::max(pixelSize, 1));
}

// stb_truetype has no library-wide handle to free; each face owns or shares what it needs.
void engine::FontFace::releaseLibrary() {}

StbFontFace::StbFontFace(std::shared_ptr<const std::string> fileBytes, std::unique_ptr<stbtt_fontinfo> info,
                         int pixelSize)
    : fileBytes_(std::move(fileBytes)), info_(std::move(info)) {
    scale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    // The font gives the descent as a negative number, hence the sign change below. Each value is
    // rounded up by itself: at scale 1/64, 1862 gives 29.09, so 30, and -454 gives 7.09, so 8. The
    // line skip without a gap is 2316 / 64 = 36.19, so 37, one less than 30 + 8.
    ascent_ = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale_));
    descent_ = static_cast<int>(std::ceil(static_cast<float>(-descent) * scale_));
    lineSkip_ = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * scale_));
}

// Defined here, where stbtt_fontinfo is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
StbFontFace::~StbFontFace() = default;

int StbFontFace::advance(const std::vector<int>& points, std::size_t i) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), points[i], &advance, &bearing);
    // Advance and kerning are added before the one rounding. At scale 1/64, 1100 and -80 give
    // 17.19 - 1.25 = 15.94, so 16 pixels. The last glyph has no kerning.
    float pixels = static_cast<float>(advance) * scale_;
    if (i + 1 < points.size())
        pixels +=
            static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), points[i], points[i + 1])) * scale_;
    return static_cast<int>(std::lround(pixels));
}

int StbFontFace::lineSkip() const {
    return lineSkip_;
}

int StbFontFace::textWidth(const std::string& text) const {
    int width = 0;
    const std::vector<int> points = codePoints(text);
    for (std::size_t i = 0; i < points.size(); ++i) {
        width += advance(points, i);
    }
    return width;
}

bool StbFontFace::renderLine(const std::string& text, LineBitmap& bitmap, std::string& error) const {
    const int width = textWidth(text);
    // Empty text ends here too, before the bitmap is touched.
    if (width <= 0) {
        error = "nothing to draw";
        return false;
    }
    // The last glyph may reach a little past its advance: leave room on the right. The bitmap starts at
    // the pen's start, where the layout put the line.
    const int margin = (ascent_ + descent_) / 4 + 1;
    bitmap.width = width + margin;
    bitmap.height = ascent_ + descent_;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    const std::vector<int> points = codePoints(text);
    int penX = 0;
    std::vector<unsigned char> glyph;
    for (std::size_t i = 0; i < points.size(); ++i) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The box is relative to the pen on the baseline with y down, so y0 is negative for a
        // glyph that rises above it.
        stbtt_GetCodepointBitmapBox(info_.get(), points[i], scale_, scale_, &x0, &y0, &x1, &y1);
        const int glyphWidth = x1 - x0;
        const int glyphHeight = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still moves on.
        if (glyphWidth > 0 && glyphHeight > 0) {
            glyph.assign(static_cast<std::size_t>(glyphWidth) * glyphHeight, 0);
            stbtt_MakeCodepointBitmap(info_.get(), glyph.data(), glyphWidth, glyphHeight, glyphWidth, scale_,
                                      scale_, points[i]);
            for (int row = 0; row < glyphHeight; ++row) {
                // Moves the row from the baseline to the bitmap's top: ascent 30 and y0 = -20
                // start the glyph in row 10. Pixels outside the bitmap are skipped, here and for
                // the columns.
                const int y = ascent_ + y0 + row;
                if (y < 0 || y >= bitmap.height)
                    continue;
                for (int column = 0; column < glyphWidth; ++column) {
                    const int x = penX + x0 + column;
                    if (x < 0 || x >= bitmap.width)
                        continue;
                    std::uint8_t& target = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x];
                    // Neighbouring boxes may overlap through kerning or overhang. Keeping the
                    // larger value stops a glyph's blank pixels from erasing the ink before it.
                    target = std::max(target, glyph[static_cast<std::size_t>(row) * glyphWidth + column]);
                }
            }
        }
        penX += advance(points, i);
    }
    return true;
}
