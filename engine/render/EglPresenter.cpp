/*
 * Resolves EGL entry points from a library already in the process, binds them to the display and
 * draw surface current at creation, and swaps that surface's buffers. The constructor settles from
 * the display's extension string which optional calls can be used. A pointer it leaves null turns
 * setDamageRegion into a no-op and present into a plain swap. Both methods convert their
 * rectangles into rects_, so each conversion overwrites the one before.
 */
#include "engine/render/EglPresenter.h"

#include "engine/render/ExtensionList.h"

#include <dlfcn.h>

namespace engine {

namespace {

constexpr int kEglDraw = 0x3059;       // EGL_DRAW
constexpr int kEglExtensions = 0x3055; // EGL_EXTENSIONS
constexpr int kEglBufferAge = 0x313D;  // EGL_BUFFER_AGE_EXT, EGL_BUFFER_AGE_KHR

template <typename Function> void lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

std::optional<EglPresenter::Calls> EglPresenter::Calls::fromLoadedLibrary(const char* library) {
    // RTLD_NOLOAD yields a handle only when the library is already loaded, so this never brings in
    // another EGL. A successful dlopen still counts as a reference, which the dlclose below gives
    // back.
    void* egl = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!egl)
        return std::nullopt;
    Calls calls;
    lookUp(egl, "eglGetCurrentDisplay", calls.getCurrentDisplay);
    lookUp(egl, "eglGetCurrentSurface", calls.getCurrentSurface);
    lookUp(egl, "eglQueryString", calls.queryString);
    lookUp(egl, "eglQuerySurface", calls.querySurface);
    lookUp(egl, "eglSwapBuffers", calls.swapBuffers);
    lookUp(egl, "eglGetProcAddress", calls.getProcAddress);
    // The library stays loaded by whoever loaded it, and the calls with it.
    dlclose(egl);
    if (!calls.getCurrentDisplay || !calls.getCurrentSurface || !calls.queryString || !calls.querySurface ||
        !calls.swapBuffers || !calls.getProcAddress)
        return std::nullopt;
    return calls;
}

std::unique_ptr<EglPresenter> EglPresenter::forCurrentSurface(const Calls& calls, DamageRegions regions) {
    void* display = calls.getCurrentDisplay();
    void* surface = display ? calls.getCurrentSurface(kEglDraw) : nullptr;
    if (!surface)
        return nullptr;
    return std::make_unique<EglPresenter>(calls, display, surface, regions);
}

EglPresenter::EglPresenter(const Calls& calls, void* display, void* surface, DamageRegions regions)
    : calls_(calls), display_(display), surface_(surface) {
    const char* extensions = calls_.queryString(display_, kEglExtensions);
    // Under EGL_KHR_partial_update alone the pixels of a damage region not set are lost: that extension
    // gives an age only to a caller that sets one.
    if (regions == DamageRegions::SetEachFrame && extensionListHas(extensions, "EGL_KHR_partial_update"))
        setDamageRegion_ = reinterpret_cast<SetDamageRegion>(calls_.getProcAddress("eglSetDamageRegionKHR"));
    // Reads setDamageRegion_, so it has to follow the lookup above. With EGL_KHR_partial_update
    // alone and regions Unset, that pointer is null and bufferAge reports 0.
    knowsBufferAge_ = extensionListHas(extensions, "EGL_EXT_buffer_age") || setDamageRegion_ != nullptr;
    // The KHR form wins when both are listed; both take the same arguments, so one pointer type
    // serves.
    if (extensionListHas(extensions, "EGL_KHR_swap_buffers_with_damage"))
        swapWithDamage_ =
            reinterpret_cast<SwapWithDamage>(calls_.getProcAddress("eglSwapBuffersWithDamageKHR"));
    else if (extensionListHas(extensions, "EGL_EXT_swap_buffers_with_damage"))
        swapWithDamage_ =
            reinterpret_cast<SwapWithDamage>(calls_.getProcAddress("eglSwapBuffersWithDamageEXT"));
}

int EglPresenter::bufferAge() const {
    int age = 0;
    // The order matters: the surface is queried only once the attribute is known to be supported,
    // and `age` is examined only after the query succeeds.
    if (!knowsBufferAge_ || !calls_.querySurface(display_, surface_, kEglBufferAge, &age) || age < 0)
        return 0;
    return age;
}

void EglPresenter::setDamageRegion(const std::vector<Rect>& drawn) {
    if (!setDamageRegion_ || drawn.empty())
        return;
    holdRects(drawn);
    setDamageRegion_(display_, surface_, rects_.data(), static_cast<int>(rects_.size() / 4));
}

bool EglPresenter::present(const std::vector<Rect>& changed, bool whole) {
    // `changed` is ignored on this path, since a plain swap names no rectangles.
    if (whole || !swapWithDamage_)
        return calls_.swapBuffers(display_, surface_) != 0;
    holdRects(changed);
    // A frame that changed nothing still swaps, so that the buffers' ages stay true, and names one
    // pixel: no rectangles at all would mean the whole surface changed.
    if (rects_.empty())
        rects_ = {0, 0, 1, 1};
    // Four ints make one rectangle, so 8 values in rects_ pass a count of 2.
    return swapWithDamage_(display_, surface_, rects_.data(), static_cast<int>(rects_.size() / 4)) != 0;
}

void EglPresenter::holdRects(const std::vector<Rect>& areas) {
    rects_.clear();
    for (const Rect& area : areas) {
        // The casts cut fractions off, so areas need whole pixels: x 10.5 with width 4.5 would
        // become 10 and 4, ending at 14 instead of 15.
        rects_.insert(rects_.end(), {static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                                     static_cast<int>(area.size.width), static_cast<int>(area.size.height)});
    }
}

} // namespace engine
