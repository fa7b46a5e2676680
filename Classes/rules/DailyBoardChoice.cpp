/*
 * Turns a calendar day into a board index by counting days from firstDay and wrapping at the pack
 * size.
 */
#include "rules/DailyBoardChoice.h"

int DailyBoardChoice::boardIndex(const CalendarDate& day, int packSize) {
    if (packSize <= 0)
        return 0;
    const std::int64_t offset = (day.dayNumber() - firstDay.dayNumber()) % packSize;
    // The remainder keeps the sign of the day difference: the day before firstDay gives -1, which
    // becomes packSize - 1.
    return static_cast<int>(offset < 0 ? offset + packSize : offset);
}
