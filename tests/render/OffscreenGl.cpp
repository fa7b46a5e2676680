/*
 * Sets up the one window, GLES 2 context and renderer that the render tests share, draws node
 * trees with them and reads the frames back. Each set-up step relies on the one before: video
 * driver, surface attributes, window, context, renderer. When one of these fails, a test failure
 * is recorded and the renderer pointer stays null, so ready() has to be checked before renderer()
 * or draw(). The two helpers at the end compare colours and frames channel by channel.
 */
#include "OffscreenGl.h"

#include "engine/director/Director.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tilecrest_test {

namespace {

// The biggest frame a test draws; the offscreen surface is made this size once.
constexpr int kSurfaceWidth = 1024;
constexpr int kSurfaceHeight = 1024;

} // namespace

OffscreenGl& OffscreenGl::instance() {
    // Constructed once, on the first call. A failed set-up is not tried again: later calls return
    // the same object, with ready() still false.
    static OffscreenGl context;
    return context;
}

OffscreenGl::OffscreenGl() {
    // SDL picks its video driver inside SDL_Init, so the hint has no effect after it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << "SDL offscreen video: " << SDL_GetError();
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    // The attributes apply to windows created after them, so they are set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // A surface without alpha bits reads back as fully opaque, which would spoil checks on alpha.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("render tests", 0, 0, kSurfaceWidth, kSurfaceHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        ADD_FAILURE() << "offscreen window: " << SDL_GetError();
        return;
    }
    // SDL also makes the new context current, which the renderer needs for its GL calls.
    if (!SDL_GL_CreateContext(window)) {
        ADD_FAILURE() << "GLES 2 context: " << SDL_GetError();
        return;
    }
    std::string error;
    // Lives as long as the process, like the context it needs.
    renderer_ = engine::GlRenderer::create(error).release();
    if (!renderer_)
        ADD_FAILURE() << "renderer: " << error;
}

engine::FramePixels OffscreenGl::draw(engine::Node& root, engine::Color4B clearColor) {
    return drawWith(*renderer_, root, clearColor);
}

// Uses only the renderer passed in, not renderer_. The result is in frame pixels, not design
// points: a 200-point design on a 400-pixel frame reads back 400 wide.
engine::FramePixels OffscreenGl::drawWith(engine::GlRenderer& renderer, engine::Node& root,
                                          engine::Color4B clearColor) {
    engine::Director& director = engine::Director::instance();
    renderer.beginFrame(director.frameSize(), director.frameScale(), director.visibleOrigin(), clearColor);
    root.visit(renderer, engine::Transform::identity());
    renderer.endFrame();
    return engine::FramePixels::read(static_cast<int>(director.frameSize().width),
                                     static_cast<int>(director.frameSize().height));
}

// Channels are judged one by one, not by their sum: with a tolerance of 3, (103, 97, 100) matches
// (100, 100, 100) but (104, 100, 100) does not.
bool near(engine::Color4B actual, engine::Color4B expected, int tolerance) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
           close(actual.a, expected.a);
}

// Walks the size of `left`, so `right` must be at least as large. Equal frames give 0.
int largestDifference(const engine::FramePixels& left, const engine::FramePixels& right) {
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const engine::Color4B a = left.at(x, y);
            const engine::Color4B b = right.at(x, y);
            largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                std::abs(a.a - b.a)});
        }
    }
    return largest;
}

} // namespace tilecrest_test
