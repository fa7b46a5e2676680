#pragma once

#include "engine/core/Size.h"
#include "engine/platform/Application.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

// The SDL window with its GLES 2 context, made current on creation.
class GlWindow {
public:
    struct Settings {
        std::string title;
        engine::SurfaceAttributes surface;
        int width = 640; // window size, screen units
        int height = 960;
        bool visible = true;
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
    // Shows the frame; with vsync this waits for the screen.
    void present();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};
