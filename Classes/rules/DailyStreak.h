#pragma once

#include "rules/CalendarDate.h"

#include <optional>

// The run of calendar days on which the player solved the daily board.
struct DailyStreak {
    // Consecutive days solved, up to the last one; the best run ever; the last day solved.
    int current = 0;
    int best = 0;
    std::optional<CalendarDate> lastSolved;

    // The streak once the board of `today` is solved: the day after the last one adds one, the same day
    // counts once, a missed day starts again at 1, and a day before the last (a clock set back) changes
    // nothing, so winding the clock never raises it.
    DailyStreak afterSolving(const CalendarDate& today) const;
    // The run as it stands on `today`: gone (0) once a whole day has passed unsolved.
    int standingOn(const CalendarDate& today) const;
};
