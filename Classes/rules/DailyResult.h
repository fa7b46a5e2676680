#pragma once

#include "rules/CalendarDate.h"

#include <string>

// A solved daily board: what the player shares.
struct DailyResult {
    CalendarDate date;
    std::string theme;
    int seconds = 0;
    int hintsUsed = 0;
    int streak = 0;

    // "Tilecrest daily 2027-03-14 · Farm · 2:31 · 0 hints · streak 5" (UTF-8 middle dots).
    std::string shareLine() const;
    // m:ss, or h:mm:ss from an hour on.
    static std::string clockText(int seconds);
};
