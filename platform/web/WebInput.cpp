/*
 * Turns the browser's touch and mouse events into the engine's touches. install() registers both
 * handlers with this WebInput as their user data; they take the finger ids, the mouse button state
 * and the conversion to frame pixels from it, and dispatch() maps the result to design points for
 * the director. The object must therefore outlive the listeners, and its pixel ratio and canvas
 * corner must be current when an event comes in.
 */
#include "WebInput.h"

#include "engine/director/Director.h"

#include <emscripten/html5.h>

namespace {

constexpr int kMouseFinger = TouchIds::kMouse;

using Phase = engine::EventDispatcher::TouchPhase;

void dispatch(Phase phase, int id, engine::Vec2 framePixel) {
    engine::Director& director = engine::Director::instance();
    director.eventDispatcher().dispatchTouch(phase, id, director.frameToDesign(framePixel));
}

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* userData) {
    auto& input = *static_cast<WebInput*>(userData);
    const bool began = eventType == EMSCRIPTEN_EVENT_TOUCHSTART;
    const bool ended = eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    const Phase phase = began                                       ? Phase::Began
                        : eventType == EMSCRIPTEN_EVENT_TOUCHEND    ? Phase::Ended
                        : eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL ? Phase::Cancelled
                                                                    : Phase::Moved;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event also lists fingers that are down but did not change; without this check, a
        // second finger landing would begin the first one again.
        if (!point.isChanged)
            continue;
        TouchIds& ids = input.touchIds();
        const long identifier = point.identifier;
        const int id = began ? ids.began(identifier) : ended ? ids.ended(identifier) : ids.find(identifier);
        if (id < 0)
            continue; // a finger that went down before the page listened
        dispatch(phase, id,
                 input.framePixel(static_cast<double>(point.clientX), static_cast<double>(point.clientY)));
    }
    // Handled: the page must not scroll, zoom or make mouse events of it.
    return EM_TRUE;
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* userData) {
    auto& input = *static_cast<WebInput*>(userData);
    // Other buttons are left to the page. Moves pass whatever their button field holds, since it
    // has meaning for a press or release alone.
    if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    const engine::Vec2 pixel =
        input.framePixel(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    // The flag pairs each Began with one Ended: hovering, or a release whose press was not taken
    // here, reaches the last branch and stays with the page.
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN && !input.mouseDown()) {
        input.setMouseDown(true);
        dispatch(Phase::Began, kMouseFinger, pixel);
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE && input.mouseDown()) {
        dispatch(Phase::Moved, kMouseFinger, pixel);
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEUP && input.mouseDown()) {
        input.setMouseDown(false);
        dispatch(Phase::Ended, kMouseFinger, pixel);
    } else {
        return EM_FALSE;
    }
    return EM_TRUE;
}

} // namespace

void WebInput::install() {
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    // Moves and the release are followed on the whole window, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
}

engine::Vec2 WebInput::framePixel(double cssX, double cssY) const {
    // With the corner at (10, 20) and a ratio of 2, the CSS point (110, 70) becomes (200, 100). A
    // drag beyond the left or top edge gives negative values, which are not clamped.
    return {static_cast<float>((cssX - canvasLeft_) * pixelRatio_),
            static_cast<float>((cssY - canvasTop_) * pixelRatio_)};
}
