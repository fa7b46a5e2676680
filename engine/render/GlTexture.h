#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One GL texture object, owned: created from pixels, deleted with the object. Colour textures hold
// premultiplied alpha, which is what the renderer's blending expects.
class GlTexture {
public:
    enum class Format { Rgba, LuminanceAlpha };

    // A texture of the given size holding `pixels` (width x height texels of `format`, rows top to
    // bottom, tightly packed). When `pixels` is null the texels are undefined (as in GL) until
    // uploaded: the driver allocates the storage without a zeroed copy of it being made here.
    GlTexture(int width, int height, Format format, const std::uint8_t* pixels = nullptr);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // An image file read with the platform's ImageDecoder, premultiplied. Nothing (logged) when it
    // cannot be read or its size exceeds what the GPU takes.
    static std::unique_ptr<GlTexture> fromFile(const std::string& filePath);

    // Replaces a rectangle of texels; `pixels` holds width x height texels of this texture's format,
    // rows top to bottom, tightly packed.
    void upload(int x, int y, int width, int height, const std::uint8_t* pixels);

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    // Every texel fully opaque: what is drawn with it hides what lies beneath.
    bool isOpaque() const { return opaque_; }

private:
    // Takes straight-alpha RGBA pixels (rows top to bottom, tightly packed) over: premultiplied in
    // place and uploaded, so that no second copy of the pixels is made beside the driver's.
    static std::unique_ptr<GlTexture> fromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                               const std::string& nameForLog);

    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Rgba;
    bool opaque_ = false;
};

} // namespace engine
