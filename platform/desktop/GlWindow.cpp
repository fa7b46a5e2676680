#include "GlWindow.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

std::unique_ptr<GlWindow> GlWindow::open(const Settings& settings, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, settings.surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, settings.surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, settings.surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, settings.surface.alphaBits);
    // A hidden window draws into a framebuffer of its own (see makeOffscreenTarget); the surface the
    // offscreen driver makes with the window is never drawn to, so it gets no depth or stencil and the
    // smallest size (it is made at the size the window is created with): at the frame's size it would
    // hold a frame of colour and one of depth and stencil for nothing.
    const bool hidden = !settings.visible;
    const int depthBits = hidden ? 0 : settings.surface.depthBits;
    const int stencilBits = hidden ? 0 : settings.surface.stencilBits;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->window_ = SDL_CreateWindow(settings.title.c_str(), settings.x.value_or(SDL_WINDOWPOS_CENTERED),
                                       settings.y.value_or(SDL_WINDOWPOS_CENTERED),
                                       hidden ? 1 : settings.width, hidden ? 1 : settings.height, flags);
    if (!window->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Below this the game's text and buttons get too small to read or hit; a window asked for smaller
    // (a test's tiny frame) keeps its own size as the limit.
    SDL_SetWindowMinimumSize(window->window_, std::min(settings.minimumWidth, settings.width),
                             std::min(settings.minimumHeight, settings.height));
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("cannot create an OpenGL ES 2 context with ") + std::to_string(depthBits) +
                "-bit depth and " + std::to_string(stencilBits) + "-bit stencil: " + SDL_GetError();
        return nullptr;
    }
    if (hidden) {
        SDL_SetWindowSize(window->window_, settings.width, settings.height);
        // Nobody asked for that size change: it is not news for whoever reads the events.
        SDL_FlushEvent(SDL_WINDOWEVENT);
        if (!window->makeOffscreenTarget(settings.width, settings.height, error))
            return nullptr;
    }
    GLint stencilBitsGiven = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBitsGiven);
    if (stencilBitsGiven < settings.surface.stencilBits)
        engine::Log::warning("The GL surface has " + std::to_string(stencilBitsGiven) +
                             " stencil bits, asked for " + std::to_string(settings.surface.stencilBits));
    if (!hidden && SDL_GL_SetSwapInterval(1) != 0)
        engine::Log::info("No vsync; the frame loop paces itself");
    engine::Log::info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!hidden) {
        window->presenter_ = std::make_unique<PartialPresenter>(
            [](void* shown) { SDL_GL_SwapWindow(static_cast<SDL_Window*>(shown)); }, window->window_);
    }
    window->windowed_ = window->currentWindow();
    if (settings.fullscreen)
        window->setFullscreen(true);
    return window;
}

GlWindow::~GlWindow() {
    offscreenTarget_.reset(); // while its context lives
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
}

engine::Size GlWindow::drawableSize() const {
    if (offscreenTarget_) {
        const engine::GlTexture& picture = offscreenTarget_->texture();
        return {static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    }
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

int GlWindow::framebufferAge() const {
    if (offscreenTarget_)
        return 1;
    return presenter_ ? presenter_->framebufferAge() : 0;
}

void GlWindow::present(const std::vector<engine::Rect>& changed, bool whole) {
    if (offscreenTarget_)
        return;
    const engine::Size drawable = drawableSize();
    presenter_->present(changed, whole, static_cast<int>(drawable.width), static_cast<int>(drawable.height));
}

void GlWindow::resize(engine::Size size) {
    SDL_SetWindowSize(window_, static_cast<int>(size.width), static_cast<int>(size.height));
    if (!offscreenTarget_)
        return;
    // The window keeps to its minimum size; the framebuffer takes the size the window really has.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    std::string error;
    if (!makeOffscreenTarget(width, height, error))
        engine::Log::error("Headless window: " + error + "; kept the previous size");
}

bool GlWindow::makeOffscreenTarget(int width, int height, std::string& error) {
    // Plain GLES 2: a colour texture and an 8-bit stencil buffer (the renderer needs no depth).
    std::unique_ptr<engine::GlRenderTarget> target = engine::GlRenderTarget::create(width, height, error);
    if (!target)
        return false;
    offscreenTarget_ = std::move(target);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenTarget_->framebuffer());
    return true;
}

bool GlWindow::setIcon(const std::filesystem::path& png, std::string& error) {
    SDL_Surface* icon = IMG_Load(png.c_str());
    if (!icon) {
        error = std::string("cannot read the icon ") + png.string() + ": " + IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(window_, icon); // SDL keeps its own copy
    SDL_FreeSurface(icon);
    return true;
}

void GlWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen())
        return;
    if (fullscreen)
        windowed_ = currentWindow();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::Log::warning(std::string("Cannot change to ") + (fullscreen ? "fullscreen" : "a window") +
                             ": " + SDL_GetError());
}

bool GlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowPlacement GlWindow::placement() const {
    WindowPlacement placement = isFullscreen() ? windowed_ : currentWindow();
    placement.fullscreen = isFullscreen();
    return placement;
}

WindowPlacement GlWindow::currentWindow() const {
    WindowPlacement placement;
    SDL_GetWindowPosition(window_, &placement.x, &placement.y);
    SDL_GetWindowSize(window_, &placement.width, &placement.height);
    // A new window is placed by its frame, but reports where its inside is: remember the frame's
    // corner, or the window would creep by the title bar's height at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        placement.x -= left;
        placement.y -= top;
    }
    return placement;
}
