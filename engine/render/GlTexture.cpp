#include "engine/render/GlTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GlError.h"
#include "engine/render/ImageDecoder.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

namespace {

GLenum glFormat(GlTexture::Format format) {
    return format == GlTexture::Format::Rgba ? GL_RGBA : GL_LUMINANCE_ALPHA;
}

int bytesPerTexel(GlTexture::Format format) {
    return format == GlTexture::Format::Rgba ? 4 : 2;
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
    std::vector<std::uint8_t> zeros;
    if (!pixels) {
        zeros.assign(static_cast<std::size_t>(width) * height * bytesPerTexel(format), 0);
        pixels = zeros.data();
    }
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

std::unique_ptr<GlTexture> GlTexture::fromRgba(int width, int height, const std::uint8_t* rgba,
                                               const std::string& nameForLog) {
    const int limit = maximumTextureSize();
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        Log::error("Texture " + nameForLog + " is " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels; this GPU takes at most " + std::to_string(limit));
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> texels(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* in = rgba + i * 4;
        std::uint8_t* out = texels.data() + i * 4;
        const unsigned alpha = in[3];
        // Premultiplied so that linear filtering does not bleed the colour of transparent texels.
        out[0] = static_cast<std::uint8_t>((in[0] * alpha + 127) / 255);
        out[1] = static_cast<std::uint8_t>((in[1] * alpha + 127) / 255);
        out[2] = static_cast<std::uint8_t>((in[2] * alpha + 127) / 255);
        out[3] = static_cast<std::uint8_t>(alpha);
    }
    return std::make_unique<GlTexture>(width, height, Format::Rgba, texels.data());
}

std::unique_ptr<GlTexture> GlTexture::fromFile(const std::string& filePath) {
    std::string error;
    const std::optional<ImageDecoder::Pixels> image = ImageDecoder::readFile(filePath, error);
    if (!image) {
        Log::error("Cannot read image " + filePath + ": " + error);
        return nullptr;
    }
    return fromRgba(image->width, image->height, image->rgba.data(), filePath);
}

} // namespace engine
