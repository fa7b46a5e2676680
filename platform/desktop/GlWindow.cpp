#include "GlWindow.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>
#include <SDL.h>

std::unique_ptr<GlWindow> GlWindow::open(const Settings& settings, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, settings.surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, settings.surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, settings.surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, settings.surface.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.surface.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, settings.surface.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("cannot create an OpenGL ES 2 context with ") +
                std::to_string(settings.surface.depthBits) + "-bit depth and " +
                std::to_string(settings.surface.stencilBits) + "-bit stencil: " + SDL_GetError();
        return nullptr;
    }
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits < settings.surface.stencilBits)
        engine::Log::warning("The GL surface has " + std::to_string(stencilBits) +
                             " stencil bits, asked for " + std::to_string(settings.surface.stencilBits));
    if (settings.visible && SDL_GL_SetSwapInterval(1) != 0)
        engine::Log::info("No vsync; the frame loop paces itself");
    engine::Log::info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

GlWindow::~GlWindow() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
}

engine::Size GlWindow::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Size GlWindow::windowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

std::uint32_t GlWindow::id() const {
    return SDL_GetWindowID(window_);
}

void GlWindow::present() {
    SDL_GL_SwapWindow(window_);
}
