#include "engine/render/GlTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GlError.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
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

std::unique_ptr<GlTexture> GlTexture::fromSurface(SDL_Surface* surface, const std::string& nameForLog) {
    if (!surface)
        return nullptr;
    const int limit = maximumTextureSize();
    if (surface->w <= 0 || surface->h <= 0 || surface->w > limit || surface->h > limit) {
        Log::error("Texture " + nameForLog + " is " + std::to_string(surface->w) + "x" +
                   std::to_string(surface->h) + " pixels; this GPU takes at most " + std::to_string(limit));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // ABGR8888 is R, G, B, A in memory order on little-endian machines: what GL_RGBA wants. A surface
    // in another format is converted, and the original freed at once.
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            Log::error("Cannot convert " + nameForLog + ": " + SDL_GetError());
            return nullptr;
        }
    }
    const int width = rgba->w;
    const int height = rgba->h;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* texel =
            static_cast<std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
        for (int column = 0; column < width; ++column, texel += 4) {
            const unsigned alpha = texel[3];
            opaque = opaque && alpha == 255;
            // Premultiplied so that linear filtering does not bleed the colour of transparent texels.
            texel[0] = static_cast<std::uint8_t>((texel[0] * alpha + 127) / 255);
            texel[1] = static_cast<std::uint8_t>((texel[1] * alpha + 127) / 255);
            texel[2] = static_cast<std::uint8_t>((texel[2] * alpha + 127) / 255);
        }
    }
    // GLES 2 takes tightly packed rows only: close up any padding at the rows' ends, in place (each row
    // moves towards the start, over rows already moved).
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    auto* pixels = static_cast<std::uint8_t*>(rgba->pixels);
    if (static_cast<std::size_t>(rgba->pitch) != rowBytes) {
        for (int row = 1; row < height; ++row)
            std::memmove(pixels + row * rowBytes, pixels + static_cast<std::size_t>(row) * rgba->pitch,
                         rowBytes);
    }
    auto texture = std::make_unique<GlTexture>(width, height, Format::Rgba, pixels);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->opaque_ = opaque;
    return texture;
}

std::unique_ptr<GlTexture> GlTexture::fromFile(const std::string& filePath) {
    SDL_Surface* surface = IMG_Load(filePath.c_str());
    if (!surface) {
        Log::error("Cannot read image " + filePath + ": " + IMG_GetError());
        return nullptr;
    }
    return fromSurface(surface, filePath);
}

} // namespace engine
