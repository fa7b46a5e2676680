#pragma once

#include <string>

namespace engine {

// Bits the game asks for when the drawing surface is made.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game's application object, as the platform runner sees it. The runner makes the window (titled
// windowTitle(), with the picture windowIcon() where the platform shows one) with the attributes from
// surfaceAttributes(), sets the director's frame size, then calls onLaunched() once and finishLaunch()
// once; onBackground()/onForeground() follow the app being hidden and shown.
class Application {
public:
    virtual ~Application() = default;

    virtual std::string windowTitle() const = 0;
    // The asset path of a PNG for the window's icon; empty for none.
    virtual std::string windowIcon() const { return {}; }
    virtual SurfaceAttributes surfaceAttributes() const = 0;
    // Sets up the screen model and runs the first scene, reading and writing nothing in the settings
    // store. False aborts start-up; the runner exits non-zero with the logged reason.
    virtual bool onLaunched() = 0;
    // The rest of the start, once the settings store is open: at once after onLaunched() where the
    // runner opens the store first (desktop, Android); in the browser, which reads the saved games while
    // the first scene is drawn, after the first frame. False aborts start-up as onLaunched() does.
    virtual bool finishLaunch() { return true; }
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

} // namespace engine
