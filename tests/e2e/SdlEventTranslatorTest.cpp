/*
 * Hands made-up SDL events to SdlEventTranslator and checks the single Action that comes back for
 * each. The translator has a memory: a held mouse button, the ids of fingers that are down and
 * whether the window is hidden all change what a later event means. The order of calls is
 * therefore part of the touch and window tests, and each test starts with a translator of its own.
 * The helpers fill in the event fields directly, so no SDL window has to be opened, and kWindow
 * supplies the id and the sizes that events are measured against.
 */
#include "SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Kind = SdlEventTranslator::Action::Kind;
using Phase = engine::EventDispatcher::TouchPhase;

// A 320 x 480 window on a screen with two pixels per unit.
const SdlEventTranslator::Window kWindow{7, {320.0f, 480.0f}, {640.0f, 960.0f}};

// SDL gives mouse positions in window units, so with kWindow a press at 10, 20 is the drawable
// pixel 20, 40. The default device is an ordinary mouse; SDL_TOUCH_MOUSEID marks mouse events that
// SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// No button state is set here, so the translator has to know from an earlier press whether the
// move belongs to a touch.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Unlike the mouse, a finger is placed by fractions from 0 to 1: 0.5, 0.25 on a 640 x 960 drawable
// is pixel 320, 240.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The default id is the one in kWindow; the two must be changed together, or the events count as
// another window's.
SDL_Event windowEvent(Uint8 what, Uint32 windowId = 7) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = windowId;
    return event;
}

SDL_Event keyUp(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// A repeat other than 0 marks the key downs the system sends while a key is held.
SDL_Event keyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

TEST(SdlEventTranslator, TheLeftMouseButtonIsFingerZeroInDrawablePixels) {
    SdlEventTranslator translator;
    EXPECT_EQ(translator.translate(mouseMotion(5, 5), kWindow).kind, Kind::None) << "no button held";
    const auto down = translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kWindow);
    ASSERT_EQ(down.kind, Kind::Touch);
    EXPECT_EQ(down.phase, Phase::Began);
    EXPECT_EQ(down.touchId, 0);
    EXPECT_EQ(down.framePixel, engine::Vec2(20.0f, 40.0f));
    // A second press without a release gives nothing, so the game never sees two beginnings of one
    // touch.
    EXPECT_EQ(translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kWindow).kind, Kind::None)
        << "already down";
    const auto move = translator.translate(mouseMotion(30, 40), kWindow);
    EXPECT_EQ(move.phase, Phase::Moved);
    EXPECT_EQ(move.framePixel, engine::Vec2(60.0f, 80.0f));
    // The left button is still held here. The right one must neither start a touch nor disturb the
    // running one, which the next release still ends.
    EXPECT_EQ(translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kWindow).kind,
              Kind::None);
    EXPECT_EQ(translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 30, 40), kWindow).phase, Phase::Ended);
    // With the touch already over, another release has nothing to end.
    EXPECT_EQ(translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 30, 40), kWindow).kind, Kind::None);
    // SDL can report one tap both as a finger and as a mouse press. Taking both would give the
    // game two touches for one tap.
    EXPECT_EQ(
        translator
            .translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kWindow)
            .kind,
        Kind::None)
        << "mouse events made from touches are left to the finger events";
}

TEST(SdlEventTranslator, EachFingerKeepsItsOwnIdUntilLifted) {
    SdlEventTranslator translator;
    const auto first = translator.translate(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f), kWindow);
    const auto second = translator.translate(finger(SDL_FINGERDOWN, 2002, 0.1f, 0.1f), kWindow);
    ASSERT_EQ(first.kind, Kind::Touch);
    EXPECT_EQ(first.framePixel, engine::Vec2(320.0f, 240.0f)) << "fractions of the drawable";
    EXPECT_NE(first.touchId, second.touchId);
    EXPECT_NE(first.touchId, 0) << "0 is the mouse";
    // The move is matched to its touch by SDL's finger id, and the touch keeps its number although
    // another finger came down in between.
    EXPECT_EQ(translator.translate(finger(SDL_FINGERMOTION, 1001, 0.6f, 0.25f), kWindow).touchId,
              first.touchId);
    const auto lifted = translator.translate(finger(SDL_FINGERUP, 1001, 0.6f, 0.25f), kWindow);
    EXPECT_EQ(lifted.phase, Phase::Ended);
    EXPECT_EQ(lifted.touchId, first.touchId);
    // The finger id 1001 comes back, but its old touch was ended by the lift, so it must be given
    // another number.
    EXPECT_NE(translator.translate(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f), kWindow).touchId, first.touchId)
        << "a new touch of the same finger is a new touch";
}

TEST(SdlEventTranslator, WindowAndKeyEvents) {
    SdlEventTranslator translator;
    // Back is sent when the key is let go, not when it goes down.
    EXPECT_EQ(translator.translate(keyUp(SDLK_ESCAPE), kWindow).kind, Kind::Back);
    EXPECT_EQ(translator.translate(keyUp(SDLK_AC_BACK), kWindow).kind, Kind::Back);
    EXPECT_EQ(translator.translate(keyUp(SDLK_SPACE), kWindow).kind, Kind::None);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), kWindow).kind, Kind::Resize);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 8), kWindow).kind, Kind::None)
        << "another window";
    // Minimising also hides the window: the game hears of it once, and once of the way back.
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_SHOWN), kWindow).kind, Kind::None);
    // From here the order matters: minimised gives Background and the hidden event after it
    // nothing, then shown gives Foreground and the restored event after it nothing. Only a change
    // between the two states is passed on.
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_MINIMIZED), kWindow).kind, Kind::Background);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_HIDDEN), kWindow).kind, Kind::None);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_SHOWN), kWindow).kind, Kind::Foreground);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_RESTORED), kWindow).kind, Kind::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.translate(quit, kWindow).kind, Kind::Quit);
    EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kWindow).kind, Kind::None)
        << "an unfocused game plays on";
}

TEST(SdlEventTranslator, DesktopKeys) {
    SdlEventTranslator translator;
    // Shortcuts act on key down, so the repeat flag has to be looked at, or holding F11 would
    // switch fullscreen back and forth. The left and right modifier keys count alike, and caps
    // lock, which SDL reports among the modifiers, must not spoil the match for Ctrl+Q.
    const struct {
        SDL_Event event;
        Kind expected;
        const char* what;
    } cases[] = {
        {keyDown(SDLK_F11), Kind::ToggleFullscreen, "F11"},
        {keyDown(SDLK_F11, KMOD_NONE, 1), Kind::None, "F11 held down repeats nothing"},
        {keyDown(SDLK_RETURN, KMOD_LALT), Kind::ToggleFullscreen, "Alt+Enter"},
        {keyDown(SDLK_KP_ENTER, KMOD_RALT), Kind::ToggleFullscreen, "Alt+Enter on the keypad"},
        {keyDown(SDLK_RETURN), Kind::Key, "Enter alone is the game's"},
        {keyDown(SDLK_RETURN, KMOD_LALT, 1), Kind::None, "Alt+Enter held down"},
        {keyDown(SDLK_q, KMOD_LCTRL), Kind::Quit, "Ctrl+Q"},
        {keyDown(SDLK_q, KMOD_RCTRL | KMOD_CAPS), Kind::Quit, "Ctrl+Q with caps lock"},
        {keyDown(SDLK_q), Kind::Key, "Q alone is a letter"},
        {keyDown(SDLK_F1), Kind::None, "a key the game has no use for"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(translator.translate(test.event, kWindow).kind, test.expected) << test.what;
}

TEST(SdlEventTranslator, KeysForKeyboardPlay) {
    using Code = engine::KeyPress::Code;
    SdlEventTranslator translator;
    // Letters arrive as lower case key codes and are expected in upper case whether Shift is held
    // or not; the shift field reports it apart. A question mark can come as Shift with the slash
    // key or as a key code of its own. Backspace is accepted as a repeat, unlike F11, so holding
    // it keeps on deleting. Codes other than Character carry 0 as the character.
    const struct {
        SDL_Event event;
        Code code;
        bool shift;
        char character;
    } cases[] = {
        {keyDown(SDLK_TAB), Code::Tab, false, 0},
        {keyDown(SDLK_TAB, KMOD_LSHIFT), Code::Tab, true, 0},
        {keyDown(SDLK_DOWN), Code::Down, false, 0},
        {keyDown(SDLK_KP_ENTER), Code::Return, false, 0},
        {keyDown(SDLK_SPACE), Code::Space, false, 0},
        {keyDown(SDLK_BACKSPACE, KMOD_NONE, 1), Code::Backspace, false, 0},
        // Escape goes down for keyboard play and, let go, is still the back key.
        {keyDown(SDLK_ESCAPE), Code::Escape, false, 0},
        {keyDown(SDLK_c), Code::Character, false, 'C'},
        {keyDown(SDLK_c, KMOD_LSHIFT | KMOD_CAPS), Code::Character, true, 'C'},
        {keyDown(SDLK_SLASH, KMOD_RSHIFT), Code::Character, true, '?'},
        {keyDown(SDLK_QUESTION), Code::Character, false, '?'},
    };
    for (const auto& test : cases) {
        const SdlEventTranslator::Action action = translator.translate(test.event, kWindow);
        // All rows share one loop, so the key's name in the message tells which one failed.
        EXPECT_EQ(action.kind, Kind::Key) << SDL_GetKeyName(test.event.key.keysym.sym);
        EXPECT_EQ(action.key.code, test.code) << SDL_GetKeyName(test.event.key.keysym.sym);
        EXPECT_EQ(action.key.shift, test.shift) << SDL_GetKeyName(test.event.key.keysym.sym);
        EXPECT_EQ(action.key.character, test.character) << SDL_GetKeyName(test.event.key.keysym.sym);
    }
    EXPECT_EQ(translator.translate(keyDown(SDLK_SLASH), kWindow).kind, Kind::None) << "a slash is no sign";
    // One press of Escape thus gives two actions: Key when it goes down and Back when it is let
    // go.
    EXPECT_EQ(translator.translate(keyUp(SDLK_ESCAPE), kWindow).kind, Kind::Back);
}

} // namespace
