#pragma once

#include "engine/core/Rect.h"
#include "engine/render/EglPresenter.h"

#include <memory>
#include <vector>

// Shows a window's frame presenting only the areas that changed, where the window's GL allows it:
// under GLX with GLX_MESA_copy_sub_buffer the changed rectangles are copied from the back buffer,
// which then keeps every pixel (a framebuffer one frame old); under EGL, the engine's EglPresenter (as
// on Android): the buffer's age, and a swap naming the changed rectangles. Elsewhere the whole frame is
// swapped and every frame drawn whole. Looked up on the context current when made.
class PartialPresenter {
public:
    enum class Way { WholeFrames, CopyChangedAreas, BufferAge };

    // `swapWhole` swaps the window's buffers (SDL_GL_SwapWindow).
    explicit PartialPresenter(void (*swapWhole)(void* window), void* window);

    Way way() const { return way_; }
    // How many frames old the buffer the next frame is drawn into is: 0 when unknown.
    int framebufferAge() const;
    // Shows the frame drawn: `changed` in framebuffer pixels (lower-left origin), or the whole of it.
    void present(const std::vector<engine::Rect>& changed, bool whole, int frameWidth, int frameHeight);

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);

    void (*swapWhole_)(void*) = nullptr;
    void* window_ = nullptr;
    Way way_ = Way::WholeFrames;
    // GLX
    CopySubBuffer copySubBuffer_ = nullptr;
    void* glxDisplay_ = nullptr;
    unsigned long glxDrawable_ = 0;
    int copiedWidth_ = 0;
    int copiedHeight_ = 0;
    bool swappedAway_ = true;
    std::unique_ptr<engine::EglPresenter> egl_;
};
