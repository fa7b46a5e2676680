#pragma once

#include <string>
#include <vector>

// Where the player left the window: its place and size in screen units while it was not fullscreen,
// and whether it was fullscreen. The runner keeps it in a file of its own (WindowPlacementFile).
struct WindowPlacement {
    // A rectangle of the desktop in screen units: a window, or one screen's bounds.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // True when enough of the window lies on one of `screens` to be seen and dragged back: a screen
    // that was unplugged, or a smaller one now, must not open the game somewhere nobody can reach.
    bool isOnScreen(const std::vector<Area>& screens) const;
    // The placement fitted to the screen it lies most on: no larger than that screen, no smaller than
    // `minimumWidth` x `minimumHeight`, and moved to lie within it. A file may hold a size from a larger
    // screen, or one no window should have.
    WindowPlacement fittedTo(const std::vector<Area>& screens, int minimumWidth, int minimumHeight) const;

    // The text of the placement file: a first line "window-placement 1", then x, y, width, height and
    // fullscreen as "key=value" lines.
    std::string toText() const;
    // False, with the fault in `error`, for text that is not such a file: a line missing, repeated,
    // unknown or out of range.
    static bool parse(const std::string& text, WindowPlacement& placement, std::string& error);
};
