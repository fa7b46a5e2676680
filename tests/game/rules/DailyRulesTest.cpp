/*
 * Checks the date arithmetic behind the daily board and the rules built on it. Dates are turned
 * into day numbers counted from 1970-01-01; the board index, the weekday and the gaps in a streak
 * are tested against such calendar days, including days before the start and clocks set back. The
 * streak is a plain value: solving a day returns a new one, which the caller has to keep. The last
 * test covers the text a player shares.
 */
#include "rules/CalendarDate.h"
#include "rules/DailyBoardChoice.h"
#include "rules/DailyResult.h"
#include "rules/DailyStreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// For dates known to be valid: value() throws on an empty optional, so a mistyped date fails the
// test.
CalendarDate day(const char* text) {
    return CalendarDate::parse(text).value();
}

} // namespace

TEST(CalendarDate, ReadsOnlyRealDaysWrittenInFull) {
    EXPECT_EQ(day("2027-03-14"), (CalendarDate{2027, 3, 14}));
    EXPECT_EQ(day("2028-02-29").toString(), "2028-02-29");
    // Besides impossible days, the list holds near misses in form, such as a one-digit month, a
    // trailing space and a sign. 2100 is no leap year, as it divides by 100 but not by 400.
    for (const char* text : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31",
                             "2027-3-14", "2027-03-14 ", "20270314", "2027/03/14", "+027-03-14", ""})
        EXPECT_FALSE(CalendarDate::parse(text).has_value()) << text;
}

TEST(CalendarDate, CountsDaysAndWeekdaysAcrossYearsAndTheEpoch) {
    struct Case {
        const char* date;
        long long dayNumber;
        int weekday;
    };
    // Weekdays run from 0 for Monday to 6 for Sunday. The day before the epoch has number -1 and
    // must still give 2, a Wednesday, so negative numbers may not produce a negative weekday.
    const Case cases[] = {{"1970-01-01", 0, 3},      {"1969-12-31", -1, 2},    {"2000-03-01", 11017, 2},
                          {"2027-01-04", 20822, 0},  {"2027-03-14", 20891, 6}, {"2028-02-29", 21243, 1},
                          {"1900-03-01", -25508, 3}, {"2400-12-31", 157419, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(day(c.date).dayNumber(), c.dayNumber) << c.date;
        EXPECT_EQ(day(c.date).weekday(), c.weekday) << c.date;
        EXPECT_EQ(CalendarDate::fromDayNumber(c.dayNumber), day(c.date)) << c.date;
    }
    // Covers about 2190 years on both sides of 1970; the step of 997 is no multiple of 7, so the
    // samples shift through the weekdays.
    for (long long n = -800000; n <= 800000; n += 997)
        EXPECT_EQ(CalendarDate::fromDayNumber(n).dayNumber(), n);
}

TEST(DailyBoardChoice, RunsThroughThePackInWeeksFromItsFirstMonday) {
    // 735 boards are 105 weeks. 2029-01-07 is 734 days after the start and takes the last board,
    // the next day wraps to 0, and the day before the start wraps back to 734. An empty pack gives
    // 0.
    EXPECT_EQ(DailyBoardChoice::boardIndex(day("2027-01-04"), 735), 0);
    EXPECT_EQ(DailyBoardChoice::boardIndex(day("2027-01-10"), 735), 6);
    EXPECT_EQ(DailyBoardChoice::boardIndex(day("2029-01-07"), 735), 734);
    EXPECT_EQ(DailyBoardChoice::boardIndex(day("2029-01-08"), 735), 0);
    EXPECT_EQ(DailyBoardChoice::boardIndex(day("2027-01-03"), 735), 734);
    EXPECT_EQ(DailyBoardChoice::boardIndex(day("2027-01-03"), 0), 0);
    // A whole number of weeks keeps every board on its weekday, past the pack's end and before its start.
    for (const char* text : {"2026-06-17", "2027-03-14", "2031-11-30", "2099-08-01"})
        EXPECT_EQ(DailyBoardChoice::boardIndex(day(text), 735) % 7, day(text).weekday()) << text;
}

TEST(DailyStreak, CountsConsecutiveDaysOnceAndNeverGrowsFromAClockSetBack) {
    // Each row solves the board of `date` after the rows before it.
    struct Step {
        const char* date;
        int current;
        int best;
        const char* lastSolved;
    };
    const std::vector<Step> steps = {
        {"2027-03-10", 1, 1, "2027-03-10"}, // first solve
        {"2027-03-10", 1, 1, "2027-03-10"}, // the same day again counts once
        {"2027-03-11", 2, 2, "2027-03-11"}, {"2027-03-12", 3, 3, "2027-03-12"},
        {"2027-03-09", 3, 3, "2027-03-12"}, // clock set back: nothing changes
        {"2027-03-12", 3, 3, "2027-03-12"}, {"2027-03-14", 1, 3, "2027-03-14"}, // the 13th was missed
        {"2027-03-15", 2, 3, "2027-03-15"}, {"2027-03-16", 3, 3, "2027-03-16"},
        {"2027-03-17", 4, 4, "2027-03-17"}, {"2027-12-31", 1, 4, "2027-12-31"},
        {"2028-01-01", 2, 4, "2028-01-01"}, // over the year's end
        {"2028-02-28", 1, 4, "2028-02-28"}, {"2028-02-29", 2, 4, "2028-02-29"},
        {"2028-03-01", 3, 4, "2028-03-01"}};
    DailyStreak streak;
    for (const Step& step : steps) {
        // The result replaces the old streak, so each row builds on the rows above it. Solving the
        // 14th after the 12th restarts current at 1 while best stays 3.
        streak = streak.afterSolving(day(step.date));
        EXPECT_EQ(streak.current, step.current) << step.date;
        EXPECT_EQ(streak.best, step.best) << step.date;
        EXPECT_EQ(streak.lastSolved, day(step.lastSolved)) << step.date;
    }
}

TEST(DailyStreak, StandsUntilAWholeDayGoesUnsolved) {
    const DailyStreak streak{5, 7, day("2027-03-14")};
    EXPECT_EQ(streak.standingOn(day("2027-03-14")), 5);
    // The day after the last solve can still be solved, so the streak stands; on the 16th the 15th
    // has been missed and it reads 0. A date before the last solve leaves it at 5.
    EXPECT_EQ(streak.standingOn(day("2027-03-15")), 5);
    EXPECT_EQ(streak.standingOn(day("2027-03-16")), 0);
    EXPECT_EQ(streak.standingOn(day("2027-03-01")), 5);
    EXPECT_EQ(DailyStreak{}.standingOn(day("2027-03-14")), 0);
}

TEST(DailyResult, WritesTheShareLine) {
    // 151 seconds are 2 * 60 + 31, written 2:31. The escaped bytes are the UTF-8 middle dot, and
    // "hint" loses its s only for exactly 1.
    EXPECT_EQ((DailyResult{day("2027-03-14"), "Farm", 151, 0, 5}.shareLine()),
              "Tilecrest daily 2027-03-14 \xC2\xB7 Farm \xC2\xB7 2:31 \xC2\xB7 0 hints \xC2\xB7 streak 5");
    EXPECT_EQ((DailyResult{day("2027-03-15"), "Sea life", 9, 1, 1}.shareLine()),
              "Tilecrest daily 2027-03-15 \xC2\xB7 Sea life \xC2\xB7 0:09 \xC2\xB7 1 hint \xC2\xB7 streak 1");
    // Hours appear once they are needed: 3725 = 3600 + 2 * 60 + 5. A negative time is shown as
    // zero.
    EXPECT_EQ(DailyResult::clockText(3725), "1:02:05");
    EXPECT_EQ(DailyResult::clockText(-4), "0:00");
}
