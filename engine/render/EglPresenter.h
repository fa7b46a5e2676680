#pragma once

#include "engine/core/Rect.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Shows the frames drawn on an EGL window surface, presenting only what changed where the EGL allows
// it: the age of the buffer drawn next (EGL_EXT_buffer_age, or EGL_KHR_partial_update, which defines the
// same query) lets the renderer draw only what changed since that buffer was shown (see
// GlRenderer::setFramebufferAge), and a swap that names the changed rectangles
// (EGL_KHR_swap_buffers_with_damage or its EXT form) lets the compositor take only those. Without them
// the age is 0, every frame is drawn whole and swapped whole. The entry points are looked up at run
// time, so nothing links EGL, and a window system without one of them loses only that part.
//
// Each frame: bufferAge, then, for a frame drawn only where it changed, setDamageRegion before anything
// is drawn (GlRenderer::setBeforeDrawingAreas), then present. Once a damage region is set, drawing
// outside it before the swap spoils the whole buffer, so a caller that draws anything else between two
// presents (a screenshot's frame) leaves damage regions unset; EGL_KHR_partial_update then counts only
// beside EGL_EXT_buffer_age, which keeps the pixels of a region never set.
class EglPresenter {
public:
    // The EGL entry points used, as EGL declares them with its handles as pointers.
    struct Calls {
        void* (*getCurrentDisplay)() = nullptr;
        void* (*getCurrentSurface)(int readOrDraw) = nullptr;
        const char* (*queryString)(void* display, int name) = nullptr;
        unsigned (*querySurface)(void* display, void* surface, int attribute, int* value) = nullptr;
        unsigned (*swapBuffers)(void* display, void* surface) = nullptr;
        void* (*getProcAddress)(const char* name) = nullptr;

        // The EGL library `library` (libEGL.so.1 on the desktop, libEGL.so on Android) as loaded into the
        // process already: nothing when it is not loaded there, or lacks one of the calls.
        static std::optional<Calls> fromLoadedLibrary(const char* library);
    };

    enum class DamageRegions { Unset, SetEachFrame };

    // For the window surface current on this thread; nothing when no EGL surface is current.
    static std::unique_ptr<EglPresenter> forCurrentSurface(const Calls& calls, DamageRegions regions);
    EglPresenter(const Calls& calls, void* display, void* surface, DamageRegions regions);

    bool knowsBufferAge() const { return knowsBufferAge_; }
    bool swapsWithDamage() const { return swapWithDamage_ != nullptr; }
    // How many frames old the buffer the next frame is drawn into is: 0 when unknown.
    int bufferAge() const;
    // The frame about to be drawn draws only inside `drawn` (framebuffer pixels, lower-left origin).
    // Under EGL_KHR_partial_update, with damage regions set each frame, that is said before drawing:
    // the driver then keeps every pixel outside it and loads only those it needs. Elsewhere nothing.
    void setDamageRegion(const std::vector<Rect>& drawn);
    // Shows the frame drawn: `changed` in framebuffer pixels (lower-left origin), or the whole of it.
    // False when the swap failed (eglGetError says why; EGL_CONTEXT_LOST means the context is gone).
    bool present(const std::vector<Rect>& changed, bool whole);

private:
    using SwapWithDamage = unsigned (*)(void* display, void* surface, const int* rects, int count);
    using SetDamageRegion = unsigned (*)(void* display, void* surface, int* rects, int count);

    // `areas` as EGL's rectangles (x, y, width, height each) in rects_.
    void holdRects(const std::vector<Rect>& areas);

    Calls calls_;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    bool knowsBufferAge_ = false;
    SwapWithDamage swapWithDamage_ = nullptr;
    SetDamageRegion setDamageRegion_ = nullptr;
    std::vector<int> rects_;
};

} // namespace engine
