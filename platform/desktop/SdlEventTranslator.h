#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyPress.h"

#include <cstdint>
#include <map>

union SDL_Event;

// Turns SDL's window, mouse, touch and key events into what the game understands: one-finger touches
// (the mouse is finger 0, each touch-screen finger gets its own id), the back key, going to the
// background and back, a new frame size, and quitting; every other key going down, for keyboard play
// (Escape is also the back key as it comes up); and the desktop's own keys: F11 and Alt+Enter switch
// fullscreen, Ctrl+Q quits. Losing the keyboard focus changes nothing: the game plays on.
class SdlEventTranslator {
public:
    struct Window {
        std::uint32_t id = 0;
        engine::Size size;         // screen units, as mouse positions are given
        engine::Size drawableSize; // pixels
    };

    struct Action {
        enum class Kind { None, Touch, Back, Key, Background, Foreground, Resize, Quit, ToggleFullscreen };
        Kind kind = Kind::None;
        engine::EventDispatcher::TouchPhase phase = engine::EventDispatcher::TouchPhase::Began;
        int touchId = 0;
        engine::Vec2 framePixel; // Touch: frame pixels, origin top-left, y down
        engine::KeyPress key;    // Key: a key going down, for keyboard play
    };

    Action translate(const SDL_Event& event, const Window& window);

private:
    Action touch(engine::EventDispatcher::TouchPhase phase, int id, engine::Vec2 framePixel) const;
    int fingerId(long long sdlFinger, bool lifted);

    bool mouseDown_ = false;
    bool inBackground_ = false;
    std::map<long long, int> fingers_;
    int nextFingerId_ = 1;
};
