/*
 * Writes a solved daily board as one line of text to share, with its time formatted by clockText.
 */
#include "rules/DailyResult.h"

#include <algorithm>
#include <cstdio>

std::string DailyResult::clockText(int seconds) {
    // A negative time shows as 0:00. 3725 seconds give 1:02:05, and 151 give 2:31.
    seconds = std::max(seconds, 0);
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string DailyResult::shareLine() const {
    const std::string dot = " \xC2\xB7 ";
    const std::string hints = std::to_string(hintsUsed) + (hintsUsed == 1 ? " hint" : " hints");
    return "Tilecrest daily " + date.toString() + dot + theme + dot + clockText(seconds) + dot + hints + dot +
           "streak " + std::to_string(streak);
}
