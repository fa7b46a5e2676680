/*
 * Creates GL textures, fills them and answers whether a region of a picture hides what lies
 * beneath. A picture goes through forRows, then addRows for each band, then finishRows; fromFile
 * drives that sequence from the decoder's callbacks. On the way opaque_ and alphaBlocks_ gather
 * what isSolidOver later reads. Creating and uploading leave the texture bound to GL_TEXTURE_2D on
 * the active unit, so earlier bindings there are lost. A GL context must be current throughout.
 */
#include "engine/render/GlTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GlError.h"
#include "engine/render/ImageDecoder.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace engine {

namespace {

GLenum glFormat(GlTexture::Format format) {
    switch (format) {
    case GlTexture::Format::Rgba:
        return GL_RGBA;
    case GlTexture::Format::Rgb:
        return GL_RGB;
    case GlTexture::Format::LuminanceAlpha:
        break;
    }
    return GL_LUMINANCE_ALPHA;
}

// The last content id handed out.
std::atomic<std::uint64_t> lastContentId{0};

// The size stays 0 if the query writes nothing, and forRows then refuses every picture of positive
// size.
int maximumTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace

GlTexture::GlTexture(int width, int height, Format format, const std::uint8_t* pixels)
    : width_(width), height_(height), format_(format), contentId_(++lastContentId) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Linear filtering without mipmaps; clamping keeps non-power-of-two sizes legal in GLES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default alignment of 4 would expect padded rows: an Rgb row 3 texels wide is 9 bytes
    // here but would be read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GLES 2 requires the internal format to equal the pixel format, hence glFormat twice.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat(format)), width, height, 0, glFormat(format),
                 GL_UNSIGNED_BYTE, pixels);
    GlError::debugCheck("GlTexture create");
}

GlTexture::~GlTexture() {
    if (id_ != 0)
        glDeleteTextures(1, &id_);
}

void GlTexture::upload(int x, int y, int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, glFormat(format_), GL_UNSIGNED_BYTE, pixels);
    GlError::debugCheck("GlTexture upload");
}

// Ids come from the counter the constructor also uses, so a renewed id never matches another
// texture's.
void GlTexture::noteTexelsReplaced() {
    contentId_ = ++lastContentId;
}

bool GlTexture::isSolidOver(float u0, float v0, float u1, float v1, float alpha) const {
    if (opaque_)
        return alpha < 1.0f;
    // Linear filtering at texel coordinate x reads the texels floor(x - 0.5) and the one after it;
    // the edge texels stand for what lies beyond them.
    const auto first = [](float coordinate, int size) {
        return std::clamp(static_cast<int>(std::floor(coordinate * static_cast<float>(size) - 0.5f)), 0,
                          size - 1);
    };
    // The ends may come in either order, as with flipped pictures. Each right and bottom bound is
    // one past the last texel read: for width 8 and u from 0.25 to 0.5, first gives 1 and 3, so
    // columns 1 to 4 are checked.
    const int left = first(std::min(u0, u1), width_);
    const int right = first(std::max(u0, u1), width_) + 2;
    const int top = first(std::min(v0, v1), height_);
    const int bottom = first(std::max(v0, v1), height_) + 2;
    // Rounding down keeps the byte comparison exact: alpha 0.5 gives 127, and 128 is the first
    // byte above one half.
    const float level = std::floor(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    return alphaBlocks_.allAbove(left, top, std::min(right, width_), std::min(bottom, height_),
                                 static_cast<std::uint8_t>(level));
}

std::unique_ptr<GlTexture> GlTexture::fromFile(const std::string& filePath) {
    std::unique_ptr<GlTexture> texture;
    const auto onSize = [&texture](int width, int height, std::string& error) {
        // Its texels arrive band by band, each band premultiplied and sent on as it comes.
        texture = forRows(width, height, error);
        return texture != nullptr;
    };
    // Relies on onSize having set the texture; a refused size ends the read before any rows.
    const auto onRows = [&texture](int firstRow, int rowCount, std::uint8_t* rgba) {
        texture->addRows(firstRow, rowCount, rgba);
    };
    std::string error;
    if (!ImageDecoder::readFile(filePath, onSize, onRows, error)) {
        Log::error("Cannot load image " + filePath + ": " + error);
        return nullptr;
    }
    texture->finishRows();
    return texture;
}

std::unique_ptr<GlTexture> GlTexture::forRows(int width, int height, std::string& error) {
    const int limit = maximumTextureSize();
    if (width > limit || height > limit) {
        error = "it is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels; this GPU takes at most " + std::to_string(limit);
        return nullptr;
    }
    auto texture = std::make_unique<GlTexture>(width, height, Format::Rgba);
    texture->alphaBlocks_ = AlphaBlocks(width, height);
    // Provisional: the first texel in any band with alpha below 255 clears it for good.
    texture->opaque_ = true;
    return texture;
}

void GlTexture::addRows(int firstRow, int rowCount, std::uint8_t* rgba) {
    const std::size_t bytes = static_cast<std::size_t>(width_) * rowCount * 4;
    for (std::size_t i = 0; i < bytes; i += 4) {
        std::uint8_t* texel = rgba + i;
        const unsigned alpha = texel[3];
        // An opaque texel is its own premultiplied colour; most pictures are opaque throughout.
        if (alpha == 255)
            continue;
        opaque_ = false;
        // Premultiplied so that linear filtering does not bleed the colour of transparent texels.
        texel[0] = static_cast<std::uint8_t>((texel[0] * alpha + 127) / 255);
        texel[1] = static_cast<std::uint8_t>((texel[1] * alpha + 127) / 255);
        texel[2] = static_cast<std::uint8_t>((texel[2] * alpha + 127) / 255);
    }
    // Premultiplying left the alpha bytes unchanged, so they can still be read here.
    alphaBlocks_.addRows(firstRow, rowCount, rgba);
    upload(0, firstRow, width_, rowCount, rgba);
}

void GlTexture::finishRows() {
    if (opaque_)
        alphaBlocks_ = AlphaBlocks(); // solid everywhere: nothing to look up
}

} // namespace engine
