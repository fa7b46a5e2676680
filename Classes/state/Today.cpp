/*
 * Gives the current day, either the fixed one held in a single function-local static or the
 * device's local date read afresh on each call.
 */
#include "state/Today.h"

#include <ctime>

namespace {

std::optional<CalendarDate>& fixedDay() {
    static std::optional<CalendarDate> day;
    return day;
}

} // namespace

CalendarDate Today::date() {
    if (fixedDay())
        return *fixedDay();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124, 0, 15 becomes 2024, 1, 15.
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Today::set(std::optional<CalendarDate> day) {
    fixedDay() = day;
}
