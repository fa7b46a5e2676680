#pragma once

#include "engine/render/GlTexture.h"

#include <memory>
#include <string>

namespace engine {

// A picture to draw into: a colour texture with an 8-bit stencil buffer, joined in a framebuffer
// object. Bind the framebuffer to draw into the texture; draw the texture to show the picture. Its
// texels are read with nearest filtering, so a picture drawn pixel for pixel over a frame of its own
// size shows exactly what was drawn into it. Needs a current GLES 2 context for its whole life.
class GlRenderTarget {
public:
    // Nothing, with the reason in `error`, when the driver cannot make a framebuffer of this size.
    static std::unique_ptr<GlRenderTarget> create(int width, int height, std::string& error);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    unsigned framebuffer() const { return framebuffer_; }
    GlTexture& texture() { return *texture_; }
    const GlTexture& texture() const { return *texture_; }

private:
    GlRenderTarget(std::unique_ptr<GlTexture> texture, unsigned framebuffer, unsigned stencilBuffer);

    std::unique_ptr<GlTexture> texture_;
    unsigned framebuffer_ = 0;
    unsigned stencilBuffer_ = 0;
};

} // namespace engine
