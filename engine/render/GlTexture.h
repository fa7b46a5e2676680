#pragma once

#include "engine/render/AlphaBlocks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One GL texture object, owned: created from pixels, deleted with the object. Colour textures hold
// premultiplied alpha, which is what the renderer's blending expects.
class GlTexture {
public:
    // Rgb reads as opaque and can be copied from a framebuffer with or without alpha.
    enum class Format { Rgba, Rgb, LuminanceAlpha };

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
    // A texture for a picture whose straight (not premultiplied) RGBA rows arrive a band at a time, top
    // to bottom (addRows), and then finishRows; nothing, with the reason in `error`, when it is larger
    // than the GPU takes.
    static std::unique_ptr<GlTexture> forRows(int width, int height, std::string& error);
    // Premultiplies `rowCount` whole rows of straight RGBA from `firstRow` on (in place), notes their
    // alpha and uploads them.
    void addRows(int firstRow, int rowCount, std::uint8_t* rgba);
    // After the last band: whether the picture is opaque throughout is known.
    void finishRows();

    // Replaces a rectangle of texels; `pixels` holds width x height texels of this texture's format,
    // rows top to bottom, tightly packed. Writing texels that something may already draw from is a new
    // content: call noteTexelsReplaced as well.
    void upload(int x, int y, int width, int height, const std::uint8_t* pixels);

    // A number no other texture's content has had in this run: the same while texels that have been
    // drawn from stay as they are, a new one from noteTexelsReplaced on. What is drawn from a texture
    // is the same picture while this number and the texture coordinates are.
    std::uint64_t contentId() const { return contentId_; }
    // Texels that may have been drawn from were replaced (a page of pictures emptied and reused, a
    // picture drawn into again).
    void noteTexelsReplaced();

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    // Every texel fully opaque: what is drawn with it hides what lies beneath.
    bool isOpaque() const { return opaque_; }
    // For a texture drawn into rather than read from a file: whether what was drawn covers every texel.
    void setOpaque(bool opaque) { opaque_ = opaque; }
    // Whether linear filtering anywhere in the rectangle of texture coordinates [u0, u1] x [v0, v1]
    // (v from the top row) gives alpha above `alpha` (0 to 1). Known for pictures read from files;
    // other textures answer no.
    bool isSolidOver(float u0, float v0, float u1, float v1, float alpha) const;

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Rgba;
    bool opaque_ = false;
    std::uint64_t contentId_ = 0;
    AlphaBlocks alphaBlocks_;
};

} // namespace engine
