/*
 * Translates one SDL event at a time into at most one action for the runner, returning a default
 * Action for events that mean nothing to the game. Mouse and fingers both become touches in
 * drawable pixels, while keys become key presses, a back action or window commands. The translator
 * remembers whether the mouse button is down, whether the app is in the background and which
 * fingers are touching, so events must be passed in the order they arrive.
 */
#include "SdlEventTranslator.h"

#include <SDL.h>

namespace {

// What a key going down means to keyboard play.
engine::KeyPress keyPress(SDL_Keycode key, bool shift) {
    using Code = engine::KeyPress::Code;
    // A key that matches no case leaves the code at its default; translate drops presses whose
    // code is Other.
    engine::KeyPress press;
    press.shift = shift;
    switch (key) {
    case SDLK_TAB:
        press.code = Code::Tab;
        break;
    case SDLK_UP:
        press.code = Code::Up;
        break;
    case SDLK_DOWN:
        press.code = Code::Down;
        break;
    case SDLK_LEFT:
        press.code = Code::Left;
        break;
    case SDLK_RIGHT:
        press.code = Code::Right;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        press.code = Code::Return;
        break;
    case SDLK_SPACE:
        press.code = Code::Space;
        break;
    case SDLK_BACKSPACE:
        press.code = Code::Backspace;
        break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        press.code = Code::Escape;
        break;
    // Some layouts report the question mark as a key of its own; others arrive as a shifted slash,
    // handled below.
    case SDLK_QUESTION:
        press.code = Code::Character;
        press.character = '?';
        break;
    case SDLK_SLASH:
        // "?" is Shift and "/" on most layouts.
        if (shift) {
            press.code = Code::Character;
            press.character = '?';
        }
        break;
    default:
        // SDL's letter codes run in order from a to z, so SDLK_c is 2 past SDLK_a and gives 'C'.
        // The character is upper case with or without Shift, which is kept apart in press.shift.
        if (key >= SDLK_a && key <= SDLK_z) {
            press.code = Code::Character;
            press.character = static_cast<char>('A' + (key - SDLK_a));
        }
        break;
    }
    return press;
}

constexpr int kMouseFinger = 0;

// Window units to drawable pixels (they differ on high-density screens).
engine::Vec2 toPixels(float x, float y, const SdlEventTranslator::Window& window) {
    // A window 800 units wide with 1600 drawable pixels has a scale of 2, so x 100 becomes 200. A
    // window without size uses 1 to avoid dividing by zero.
    const float scaleX = window.size.width > 0.0f ? window.drawableSize.width / window.size.width : 1.0f;
    const float scaleY = window.size.height > 0.0f ? window.drawableSize.height / window.size.height : 1.0f;
    return {x * scaleX, y * scaleY};
}

// An action that carries nothing but its kind.
SdlEventTranslator::Action just(SdlEventTranslator::Action::Kind kind) {
    SdlEventTranslator::Action action;
    action.kind = kind;
    return action;
}

} // namespace

SdlEventTranslator::Action SdlEventTranslator::touch(engine::EventDispatcher::TouchPhase phase, int id,
                                                     engine::Vec2 framePixel) const {
    Action action;
    action.kind = Action::Kind::Touch;
    action.phase = phase;
    action.touchId = id;
    action.framePixel = framePixel;
    return action;
}

// The first event of a finger gives it the next number, which it keeps until lifted. The entry is
// then erased, so a later touch gets a new number even if SDL uses the same finger id again.
int SdlEventTranslator::fingerId(long long sdlFinger, bool lifted) {
    auto found = fingers_.find(sdlFinger);
    if (found == fingers_.end())
        found = fingers_.emplace(sdlFinger, nextFingerId_++).first;
    // Copied before the erase, which makes the iterator invalid.
    const int id = found->second;
    if (lifted)
        fingers_.erase(found);
    return id;
}

SdlEventTranslator::Action SdlEventTranslator::translate(const SDL_Event& event, const Window& window) {
    using Phase = engine::EventDispatcher::TouchPhase;
    using Kind = Action::Kind;
    switch (event.type) {
    case SDL_QUIT:
        return just(Kind::Quit);
    case SDL_WINDOWEVENT:
        // Events of other windows must not resize or pause the game.
        if (event.window.windowID != window.id)
            return {};
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return just(Kind::Resize);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimizing and hiding can both be reported for one change. The flag lets the first
            // through and swallows the rest until the window is back; the app events below share
            // it.
            if (inBackground_)
                return {};
            inBackground_ = true;
            return just(Kind::Background);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!inBackground_)
                return {};
            inBackground_ = false;
            return just(Kind::Foreground);
        default:
            return {};
        }
    case SDL_APP_WILLENTERBACKGROUND:
        if (inBackground_)
            return {};
        inBackground_ = true;
        return just(Kind::Background);
    case SDL_APP_DIDENTERFOREGROUND:
        if (!inBackground_)
            return {};
        inBackground_ = false;
        return just(Kind::Foreground);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch screens also send mouse events made from touches; the finger events carry those.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return {};
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Drops a second press without a release and a release without a press, so Began and Ended
        // alternate for the mouse finger.
        if (down == mouseDown_)
            return {};
        mouseDown_ = down;
        return touch(
            down ? Phase::Began : Phase::Ended, kMouseFinger,
            toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y), window));
    }
    case SDL_MOUSEMOTION:
        // Motion counts as a touch only while the left button is held; plain hovering is ignored.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
            return {};
        return touch(
            Phase::Moved, kMouseFinger,
            toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), window));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        const bool lifted = event.type == SDL_FINGERUP;
        const Phase phase =
            event.type == SDL_FINGERDOWN ? Phase::Began : (lifted ? Phase::Ended : Phase::Moved);
        // Scaled directly by the drawable size, without toPixels: 0.25 of 1600 pixels is 400.
        const engine::Vec2 pixel{event.tfinger.x * window.drawableSize.width,
                                 event.tfinger.y * window.drawableSize.height};
        return touch(phase, fingerId(static_cast<long long>(event.tfinger.fingerId), lifted), pixel);
    }
    case SDL_KEYDOWN: {
        // A held key repeats; one press is one switch.
        const SDL_Keycode key = event.key.keysym.sym;
        const Uint16 modifiers = event.key.keysym.mod;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        // Must come before the modifier test below, which would drop Alt+Enter; the same goes for
        // Ctrl+Q. Repeats of F11 or Alt+Enter fall through and end as ignored keys.
        if (!event.key.repeat && (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0)))
            return just(Kind::ToggleFullscreen);
        if (key == SDLK_q && (modifiers & KMOD_CTRL) != 0)
            return just(Kind::Quit);
        // Keys held with Alt or Ctrl are the desktop's or the window manager's, not the game's.
        if ((modifiers & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0)
            return {};
        // Repeats are not filtered here, so a held arrow key gives one action per repeat.
        Action action = just(Kind::Key);
        action.key = keyPress(key, (modifiers & KMOD_SHIFT) != 0);
        if (action.key.code == engine::KeyPress::Code::Other)
            return {};
        return action;
    }
    case SDL_KEYUP:
        // Back is sent on release, which does not repeat, so holding the key gives a single Back.
        // The same key has already sent an Escape press on its way down, unless Alt, Ctrl or the
        // GUI key was held.
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            return just(Kind::Back);
        return {};
    default:
        return {};
    }
}
