#include "engine/render/GlTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GlError.h"
#include "engine/render/ImageDecoder.h"

#include <GLES2/gl2.h>

#include <utility>
#include <vector>

namespace engine {

namespace {

GLenum glFormat(GlTexture::Format format) {
    return format == GlTexture::Format::Rgba ? GL_RGBA : GL_LUMINANCE_ALPHA;
}

int maximumTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace

GlTexture::GlTexture(int width, int height, Format format, const std::uint8_t* pixels)
    : width_(width), height_(height), format_(format) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Linear filtering without mipmaps; clamping keeps non-power-of-two sizes legal in GLES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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

std::unique_ptr<GlTexture> GlTexture::fromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                               const std::string& nameForLog) {
    const int limit = maximumTextureSize();
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        Log::error("Texture " + nameForLog + " is " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels; this GPU takes at most " + std::to_string(limit));
        return nullptr;
    }
    bool opaque = true;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        std::uint8_t* texel = rgba.data() + i;
        const unsigned alpha = texel[3];
        opaque = opaque && alpha == 255;
        // Premultiplied so that linear filtering does not bleed the colour of transparent texels.
        texel[0] = static_cast<std::uint8_t>((texel[0] * alpha + 127) / 255);
        texel[1] = static_cast<std::uint8_t>((texel[1] * alpha + 127) / 255);
        texel[2] = static_cast<std::uint8_t>((texel[2] * alpha + 127) / 255);
    }
    auto texture = std::make_unique<GlTexture>(width, height, Format::Rgba, rgba.data());
    texture->opaque_ = opaque;
    return texture;
}

std::unique_ptr<GlTexture> GlTexture::fromFile(const std::string& filePath) {
    std::string error;
    std::optional<ImageDecoder::Pixels> image = ImageDecoder::readFile(filePath, error);
    if (!image) {
        Log::error("Cannot read image " + filePath + ": " + error);
        return nullptr;
    }
    return fromRgba(image->width, image->height, std::move(image->rgba), filePath);
}

} // namespace engine
