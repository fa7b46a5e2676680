/*
 * Converts between date text, calendar dates and a running day count, so that callers can compare
 * and subtract days as plain integers. dayNumber and fromDayNumber undo each other and must keep
 * the same era length and shift. weekday builds on the day count, and toString writes the form
 * that parse reads.
 */
#include "rules/CalendarDate.h"

#include <cstdio>

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; parse checks that before calling.
int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Refuses signs and spaces as well as letters. There is no overflow check: the callers pass four
// characters at most.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Integer division rounding towards minus infinity, for days and years before the epoch.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

} // namespace

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::optional<int> year = digits(text.substr(0, 4));
    const std::optional<int> month = digits(text.substr(5, 2));
    const std::optional<int> day = digits(text.substr(8, 2));
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

// Counted in 400-year eras of 146097 days, years starting on 1 March so that the leap day ends them.
std::int64_t CalendarDate::dayNumber() const {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = floorDivide(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 0 for
    // March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The shift makes 1970-01-01 day 0: its era 4 gives 584388 and its day of era is 135080,
    // together 719468.
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::fromDayNumber(std::int64_t dayNumber) {
    const std::int64_t shifted = dayNumber + 719468;
    const std::int64_t era = floorDivide(shifted, 146097);
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Takes the leap days out before dividing by 365, which keeps the year within 0 to 399. The
    // era's last day, 146096, becomes 145999 and gives 399, not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CalendarDate{year, month, day};
}

// Rounding down keeps the result in 0 to 6 before 1970 too: day 0 gives 3, and day -4 gives -1 + 7
// = 6, a Sunday.
int CalendarDate::weekday() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(dayNumber() + 3 - floorDivide(dayNumber() + 3, 7) * 7);
}

std::string CalendarDate::toString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}
