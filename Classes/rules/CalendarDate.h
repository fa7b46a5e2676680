#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One day of the calendar (proleptic Gregorian), the unit the daily board and its streak count in.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    // "YYYY-MM-DD" exactly: four digits, two, two, and a day that exists (no 2027-02-29).
    static std::optional<CalendarDate> parse(std::string_view text);
    static CalendarDate fromDayNumber(std::int64_t dayNumber);

    // Days since 1970-01-01, negative before it.
    std::int64_t dayNumber() const;
    // 0 for Monday to 6 for Sunday.
    int weekday() const;
    std::string toString() const;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};
