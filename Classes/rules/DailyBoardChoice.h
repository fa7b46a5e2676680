#pragma once

#include "rules/CalendarDate.h"

// Which board of the daily pack a calendar day plays. The pack runs in weeks from Monday 2027-01-04 (its
// first board) and starts again after its last, so every player gets the same board on the same day.
struct DailyBoardChoice {
    static constexpr CalendarDate firstDay{2027, 1, 4};

    // The index into a pack of `packSize` boards (0 for an empty pack); days before the first day count
    // back from the pack's end.
    static int boardIndex(const CalendarDate& day, int packSize);
};
