#pragma once

#include "rules/CalendarDate.h"

#include <optional>

// The calendar day the game believes it is: the player's local date, unless one was set (the desktop
// runner's --date, for tests and screenshots of a given day).
class Today {
public:
    static CalendarDate date();
    // A fixed day from now on; none goes back to the local date.
    static void set(std::optional<CalendarDate> day);
};
