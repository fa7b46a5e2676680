#pragma once

#include <string>

// SDL 2 before 2.30 crashes inside SDL_Init when its Wayland driver meets a compositor that offers no
// seat (no keyboard, pointer or touch: a headless or kiosk compositor): it fills in the input state it
// makes only when a seat is announced. Any SDL program crashes so, not only the game. The runner asks
// the compositor first and, where SDL would crash, keeps SDL off its Wayland driver.
class SeatlessWayland {
public:
    // Whether this SDL version crashes on a compositor without a seat.
    static bool crashesSdl(int major, int minor, int patch);
    // Whether SDL may start its Wayland driver under this SDL_VIDEODRIVER value: a comma-separated list
    // of drivers to try in turn, or empty for SDL's own choice (X11 first, then Wayland).
    static bool mayChooseWayland(const std::string& requested);
    // The drivers of the request but Wayland, comma-separated; X11 for SDL's own choice. Empty when
    // Wayland is all that was asked for.
    static std::string otherDrivers(const std::string& requested);
    // Whether the Wayland compositor SDL would connect to answers and announces no seat. False when no
    // compositor answers (SDL's Wayland driver then fails without crashing) and when the compositor
    // handed the process its connection (WAYLAND_SOCKET), which only one connect may take: SDL's.
    static bool compositorHasNoSeat();
};
