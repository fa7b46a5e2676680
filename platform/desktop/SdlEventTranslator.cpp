/*
 * Maps each SDL event to one Action, whose kind stays None when the event means nothing to the
 * game. Mouse and finger input both end in touch(), with positions already in drawable pixels, so
 * callers need not know which device was used. Three pieces of state carry over between calls:
 * whether the mouse button is held, whether the game is in the background, and which SDL fingers
 * are down. They turn repeated or unmatched events into nothing, so events must be passed in the
 * order SDL delivers them.
 */
#include "SdlEventTranslator.h"

#include <SDL.h>

namespace {

constexpr int kMouseFinger = 0;

// Window units to drawable pixels (they differ on high-density screens).
engine::Vec2 toPixels(float x, float y, const SdlEventTranslator::Window& window) {
    // A window 800 units wide with 1600 drawable pixels gives a scale of 2, so a mouse x of 100
    // becomes 200. A window without size keeps scale 1 instead of dividing by zero.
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

// Looks up the small id for an SDL finger, handing out the next number at first sight, even if
// that first event is a motion or a lift. Numbers count up and are not reused: after fingers 1 and
// 2 are lifted, the next is 3.
int SdlEventTranslator::fingerId(long long sdlFinger, bool lifted) {
    auto found = fingers_.find(sdlFinger);
    if (found == fingers_.end())
        found = fingers_.emplace(sdlFinger, nextFingerId_++).first;
    // Copied before the erase, which invalidates the iterator.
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
        // Events of another window must not resize or pause this one.
        if (event.window.windowID != window.id)
            return {};
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return just(Kind::Resize);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // One minimize can arrive both as hidden and as minimized, and the SDL_APP events
            // below share the same flag; only the first one reports Background.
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
        // Drops a second press while the button is held, and a release whose press was not seen,
        // so Began and Ended alternate for the mouse finger.
        if (down == mouseDown_)
            return {};
        mouseDown_ = down;
        return touch(
            down ? Phase::Began : Phase::Ended, kMouseFinger,
            toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y), window));
    }
    case SDL_MOUSEMOTION:
        // Moving the mouse without the button held is no touch.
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
        // Fractions scale straight to pixels, without toPixels(): 0.5 across a 1600 pixel drawable
        // is 800.
        const engine::Vec2 pixel{event.tfinger.x * window.drawableSize.width,
                                 event.tfinger.y * window.drawableSize.height};
        return touch(phase, fingerId(static_cast<long long>(event.tfinger.fingerId), lifted), pixel);
    }
    case SDL_KEYDOWN: {
        // A held key repeats; one press is one switch.
        const SDL_Keycode key = event.key.keysym.sym;
        const Uint16 modifiers = event.key.keysym.mod;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (!event.key.repeat && (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0)))
            return just(Kind::ToggleFullscreen);
        if (key == SDLK_q && (modifiers & KMOD_CTRL) != 0)
            return just(Kind::Quit);
        return {};
    }
    case SDL_KEYUP:
        // Back is sent on release, so holding the key down gives one Back and not a series of
        // them.
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            return just(Kind::Back);
        return {};
    default:
        return {};
    }
}
