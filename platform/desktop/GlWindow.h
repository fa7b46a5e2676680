#pragma once

#include "PartialPresenter.h"
#include "WindowPlacement.h"

#include "engine/core/Size.h"
#include "engine/platform/Application.h"
#include "engine/render/GlRenderTarget.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

// The SDL window with its GLES 2 context, made current on creation. A hidden window (headless runs)
// draws into a framebuffer of its own that follows the window's size: the offscreen video driver keeps
// the surface it started with, so a resized headless window would otherwise draw into the old one.
class GlWindow {
public:
    struct Settings {
        std::string title;
        engine::SurfaceAttributes surface;
        int width = 640; // window size, screen units
        int height = 960;
        bool visible = true;
        // The window cannot be made smaller than this (screen units).
        int minimumWidth = 320;
        int minimumHeight = 480;
        std::optional<int> x; // window place, screen units; centred when not given
        std::optional<int> y;
        bool fullscreen = false; // desktop fullscreen, leaving it returns to the window above
    };

    // Nothing, with the reason in `error`, when SDL cannot make the window or the GL context.
    static std::unique_ptr<GlWindow> open(const Settings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // The drawing surface in pixels (larger than the window on high-density screens).
    engine::Size drawableSize() const;
    // The window in screen units, as mouse events report positions.
    engine::Size windowSize() const;
    std::uint32_t id() const;
    // Asks for a new window size (screen units), kept to the minimum size; the window reports it.
    void resize(engine::Size size);
    // How many frames old the buffer the next frame is drawn into is (see GlRenderer::setFramebufferAge):
    // 1 for a hidden window's framebuffer, which keeps its pixels; 0 when unknown.
    int framebufferAge() const;
    // Shows the frame drawn: only `changed` (framebuffer pixels, lower-left origin) where the window's
    // GL can present part of a frame, else the whole (see PartialPresenter); with vsync this waits for
    // the screen. A hidden window shows nothing.
    void present(const std::vector<engine::Rect>& changed, bool whole);

    // The window manager's icon (_NET_WM_ICON on X11) from a PNG file; false, with the reason in `error`.
    bool setIcon(const std::filesystem::path& png, std::string& error);
    // Desktop fullscreen: the window covers its screen at the screen's own resolution.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // The place and size to remember: while fullscreen, those of the window it will return to.
    WindowPlacement placement() const;

private:
    GlWindow() = default;
    // (Re)makes the hidden window's framebuffer at `width` x `height` pixels and binds it.
    bool makeOffscreenTarget(int width, int height, std::string& error);
    WindowPlacement currentWindow() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<engine::GlRenderTarget> offscreenTarget_;
    std::unique_ptr<PartialPresenter> presenter_; // visible windows
    WindowPlacement windowed_;                    // the window before it went fullscreen
};
