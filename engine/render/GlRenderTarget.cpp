/*
 * Builds an offscreen picture from a colour texture and a stencil renderbuffer of the same size,
 * and frees the GL objects with it. Creation checks the size first, then attaches both parts and
 * asks the driver whether it can draw into them. The caller's framebuffer binding is put back
 * whether or not that succeeds.
 */
#include "engine/render/GlRenderTarget.h"

#include "engine/render/GlError.h"

#include <GLES2/gl2.h>

namespace engine {

std::unique_ptr<GlRenderTarget> GlRenderTarget::create(int width, int height, std::string& error) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        error = "a " + std::to_string(width) + " x " + std::to_string(height) +
                " picture is beyond what this GPU draws into";
        return nullptr;
    }
    auto texture = std::make_unique<GlTexture>(width, height, GlTexture::Format::Rgba);
    glBindTexture(GL_TEXTURE_2D, texture->id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    GLuint stencil = 0;
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    GLint previous = 0;
    // The caller may itself be drawing into a framebuffer other than 0, so the binding is
    // remembered rather than reset to 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    GlError::debugCheck("GlRenderTarget create");
    if (!complete) {
        error = "the driver cannot draw into a " + std::to_string(width) + " x " + std::to_string(height) +
                " picture with a stencil buffer";
        // These two names have no owner yet and must be deleted by hand; the texture goes with its
        // unique_ptr.
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
        return nullptr;
    }
    return std::unique_ptr<GlRenderTarget>(new GlRenderTarget(std::move(texture), framebuffer, stencil));
}

GlRenderTarget::GlRenderTarget(std::unique_ptr<GlTexture> texture, unsigned framebuffer,
                               unsigned stencilBuffer)
    : texture_(std::move(texture)), framebuffer_(framebuffer), stencilBuffer_(stencilBuffer) {}

GlRenderTarget::~GlRenderTarget() {
    // Members are destroyed after this body, so the framebuffer goes before the texture attached
    // to it.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &stencilBuffer_);
}

} // namespace engine
