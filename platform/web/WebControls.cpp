/*
 * Mirrors the game's keyboard controls to the page as JSON and takes keys, focus and presses back
 * from it. publish() describes the current controls and sends them on when the text has changed;
 * the exported functions name a control by its position in that list, so both sides must count in
 * the same order.
 */
#include "WebControls.h"

#include "WebPage.h"

#include "scenes/KeyboardPlay.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyPress.h"
#include "engine/scene/Node.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Makes a JSON string literal: quotes and backslashes are escaped, and bytes below 0x20, which
// JSON does not allow raw, are dropped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // The cast keeps UTF-8 text whole: where char is signed, the byte 0xC3 would compare as
        // -61 and be dropped.
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out + "\"";
}

// [{"label": ..., "enabled": ..., "on": ..., "main": ...}, ...]
std::string describe(const std::vector<KeyboardPlay::Control>& controls) {
    std::string json = "[";
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const KeyboardPlay::Control& control = controls[i];
        if (i > 0)
            json += ",";
        json +=
            "{\"label\":" + quoted(control.label) + ",\"enabled\":" + (control.enabled ? "true" : "false");
        if (control.on)
            json += std::string(",\"on\":") + (*control.on ? "true" : "false");
        if (control.node->isMainAction())
            json += ",\"main\":true";
        json += "}";
    }
    return json + "]";
}

} // namespace

void WebControls::publish() {
    // Kept between calls; even an empty list reads "[]", so the first call sends.
    static std::string published;
    const std::string now = describe(KeyboardPlay::instance().controls());
    if (now == published)
        return;
    published = now;
    js_set_controls(now.c_str());
}

// A key going down on the page, in the codes of engine::KeyPress::Code; whether the game used it.
extern "C" EMSCRIPTEN_KEEPALIVE int tilecrest_key(int code, int shift, int character) {
    engine::KeyPress press;
    press.code = static_cast<engine::KeyPress::Code>(code);
    press.shift = shift != 0;
    press.character = static_cast<char>(character);
    return engine::Director::instance().eventDispatcher().dispatchKeyPress(press) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_focus_control(int index) {
    // A negative index would become a huge std::size_t in the cast.
    if (index >= 0)
        KeyboardPlay::instance().focus(static_cast<std::size_t>(index));
}

extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_press_control(int index) {
    if (index >= 0)
        KeyboardPlay::instance().press(static_cast<std::size_t>(index));
}

// The focused control's place in the page's list, or -1.
extern "C" EMSCRIPTEN_KEEPALIVE int tilecrest_focused_control() {
    const auto at = KeyboardPlay::instance().focused();
    return at ? static_cast<int>(*at) : -1;
}
