/*
 * Works out the streak after a solved day and as it stands on a given day. Both compare day
 * numbers, so month and year ends need no special case.
 */
#include "rules/DailyStreak.h"

#include <algorithm>

DailyStreak DailyStreak::afterSolving(const CalendarDate& today) const {
    DailyStreak next = *this;
    if (lastSolved && today.dayNumber() <= lastSolved->dayNumber())
        return next;
    const bool continues = lastSolved && today.dayNumber() == lastSolved->dayNumber() + 1;
    next.current = continues ? current + 1 : 1;
    next.best = std::max(best, next.current);
    next.lastSolved = today;
    return next;
}

int DailyStreak::standingOn(const CalendarDate& today) const {
    if (!lastSolved)
        return 0;
    const auto since = today.dayNumber() - lastSolved->dayNumber();
    // A board solved yesterday still counts, since today's can yet be solved: last solved on the
    // 10th, the run stands on the 11th and is 0 on the 12th.
    return since <= 1 ? current : 0;
}
