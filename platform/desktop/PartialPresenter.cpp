#include "PartialPresenter.h"

#include "engine/core/Log.h"
#include "engine/render/ExtensionList.h"

#include <SDL.h>
#include <dlfcn.h>

#include <optional>
#include <string>

namespace {

template <typename Function> Function symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

PartialPresenter::PartialPresenter(void (*swapWhole)(void* window), void* window)
    : swapWhole_(swapWhole), window_(window) {
    // Only the window system SDL made the context with is loaded, and only its context is current.
    for (const char* name : {"libGLX.so.0", "libGL.so.1"}) {
        void* glx = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
        if (!glx)
            continue;
        const auto currentContext = symbol<void* (*)()>(glx, "glXGetCurrentContext");
        const auto currentDisplay = symbol<void* (*)()>(glx, "glXGetCurrentDisplay");
        const auto currentDrawable = symbol<unsigned long (*)()>(glx, "glXGetCurrentDrawable");
        const auto extensions = symbol<const char* (*)(void*, int)>(glx, "glXQueryExtensionsString");
        const auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        if (currentContext && currentDisplay && currentDrawable && extensions && copy && currentContext()) {
            glxDisplay_ = currentDisplay();
            glxDrawable_ = currentDrawable();
            if (glxDisplay_ && glxDrawable_ &&
                engine::extensionListHas(extensions(glxDisplay_, 0), "GLX_MESA_copy_sub_buffer")) {
                copySubBuffer_ = copy;
                way_ = Way::CopyChangedAreas;
            }
        }
        dlclose(glx);
        break;
    }
    if (way_ == Way::WholeFrames) {
        if (const std::optional<engine::EglPresenter::Calls> calls =
                engine::EglPresenter::Calls::fromLoadedLibrary("libEGL.so.1"))
            // A screenshot draws a frame it does not present: no damage region may bind the next one.
            egl_ =
                engine::EglPresenter::forCurrentSurface(*calls, engine::EglPresenter::DamageRegions::Unset);
        if (egl_ && egl_->knowsBufferAge())
            way_ = Way::BufferAge;
    }
    switch (way_) {
    case Way::CopyChangedAreas:
        engine::Log::info("Frames present only what changed (GLX_MESA_copy_sub_buffer)");
        break;
    case Way::BufferAge:
        engine::Log::info(std::string("Frames draw only what changed (EGL buffer age)") +
                          (egl_->swapsWithDamage() ? " and present only that (swap with damage)" : ""));
        break;
    case Way::WholeFrames:
        engine::Log::info("Frames are drawn and presented whole: the GL cannot keep the last one");
        break;
    }
}

int PartialPresenter::framebufferAge() const {
    switch (way_) {
    case Way::CopyChangedAreas:
        // The back buffer keeps every pixel while it is copied from, not once it was swapped away.
        return swappedAway_ ? 0 : 1;
    case Way::BufferAge:
        return egl_->bufferAge();
    case Way::WholeFrames:
        break;
    }
    return 0;
}

void PartialPresenter::present(const std::vector<engine::Rect>& changed, bool whole, int frameWidth,
                               int frameHeight) {
    if (way_ == Way::CopyChangedAreas) {
        // A window of a new size may not have its buffers yet at that size, and copying out of a
        // smaller one is an X error that ends the process: a new size is swapped, then drawn whole.
        if (frameWidth != copiedWidth_ || frameHeight != copiedHeight_) {
            copiedWidth_ = frameWidth;
            copiedHeight_ = frameHeight;
            swappedAway_ = true;
            swapWhole_(window_);
            return;
        }
        swappedAway_ = false;
        if (whole) {
            copySubBuffer_(glxDisplay_, glxDrawable_, 0, 0, frameWidth, frameHeight);
            return;
        }
        for (const engine::Rect& area : changed)
            copySubBuffer_(glxDisplay_, glxDrawable_, static_cast<int>(area.minX()),
                           static_cast<int>(area.minY()), static_cast<int>(area.size.width),
                           static_cast<int>(area.size.height));
        return;
    }
    // A whole frame goes through SDL's swap, which keeps the window system's own pacing.
    if (way_ == Way::BufferAge && egl_->swapsWithDamage() && !whole) {
        egl_->present(changed, false);
        return;
    }
    swapWhole_(window_);
}
