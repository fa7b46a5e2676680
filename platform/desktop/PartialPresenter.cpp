#include "PartialPresenter.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <string>

namespace {

constexpr int kEglDraw = 0x3059;       // EGL_DRAW
constexpr int kEglExtensions = 0x3055; // EGL_EXTENSIONS
constexpr int kEglBufferAge = 0x313D;  // EGL_BUFFER_AGE_EXT

// Whether the space-separated `list` holds `word`.
bool listHas(const char* list, const char* word) {
    if (!list)
        return false;
    const std::size_t length = std::strlen(word);
    for (const char* at = std::strstr(list, word); at; at = std::strstr(at + 1, word)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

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
                listHas(extensions(glxDisplay_, 0), "GLX_MESA_copy_sub_buffer")) {
                copySubBuffer_ = copy;
                way_ = Way::CopyChangedAreas;
            }
        }
        dlclose(glx);
        break;
    }
    if (void* egl = way_ == Way::WholeFrames ? dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD) : nullptr) {
        const auto currentDisplay = symbol<void* (*)()>(egl, "eglGetCurrentDisplay");
        const auto currentSurface = symbol<void* (*)(int)>(egl, "eglGetCurrentSurface");
        const auto queryString = symbol<const char* (*)(void*, int)>(egl, "eglQueryString");
        const auto procAddress = symbol<void* (*)(const char*)>(egl, "eglGetProcAddress");
        querySurface_ = symbol<QuerySurface>(egl, "eglQuerySurface");
        eglDisplay_ = currentDisplay ? currentDisplay() : nullptr;
        eglSurface_ = currentSurface && eglDisplay_ ? currentSurface(kEglDraw) : nullptr;
        const char* extensions =
            queryString && eglSurface_ ? queryString(eglDisplay_, kEglExtensions) : nullptr;
        if (querySurface_ && listHas(extensions, "EGL_EXT_buffer_age"))
            way_ = Way::BufferAge;
        if (procAddress && listHas(extensions, "EGL_KHR_swap_buffers_with_damage"))
            swapWithDamage_ = reinterpret_cast<SwapWithDamage>(procAddress("eglSwapBuffersWithDamageKHR"));
        else if (procAddress && listHas(extensions, "EGL_EXT_swap_buffers_with_damage"))
            swapWithDamage_ = reinterpret_cast<SwapWithDamage>(procAddress("eglSwapBuffersWithDamageEXT"));
        dlclose(egl);
    }
    switch (way_) {
    case Way::CopyChangedAreas:
        engine::Log::info("Frames present only what changed (GLX_MESA_copy_sub_buffer)");
        break;
    case Way::BufferAge:
        engine::Log::info(std::string("Frames draw only what changed (EGL_EXT_buffer_age)") +
                          (swapWithDamage_ ? " and present only that (swap with damage)" : ""));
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
    case Way::BufferAge: {
        int age = 0;
        if (!querySurface_(eglDisplay_, eglSurface_, kEglBufferAge, &age))
            return 0;
        return age;
    }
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
    if (way_ == Way::BufferAge && swapWithDamage_ && !whole) {
        // Nothing drawn still swaps: the next buffer must hold this frame for the ages to stay true.
        rects_.clear();
        for (const engine::Rect& area : changed) {
            rects_.insert(rects_.end(),
                          {static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                           static_cast<int>(area.size.width), static_cast<int>(area.size.height)});
        }
        if (rects_.empty())
            rects_ = {0, 0, 1, 1};
        swapWithDamage_(eglDisplay_, eglSurface_, rects_.data(),
                        static_cast<int>(changed.empty() ? 1 : changed.size()));
        return;
    }
    swapWhole_(window_);
}
