#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// What a finished trace means for the puzzle.
enum class TraceVerdict {
    // A word of the board not yet found, on free tiles that leave the other words room to cover the rest
    // of the board: the word is found where it was traced.
    Found,
    // A word of the board not yet found, on tiles that would leave the other words no room: right word,
    // other spot. Nothing is marked.
    OtherSpot,
    // An everyday word of four letters or more that is not a word of the board, the first time on this
    // board; and the same word again.
    Bonus,
    BonusAgain,
    // A word of the board found before.
    FoundAlready,
    // Anything else of two tiles or more: the tiles flash and the trace is dropped.
    Wrong,
    // A single tile is no trace: nothing is said.
    TooShort,
};

// The verdict as scripts and tests name it: "word", "other-spot", "bonus", "bonus-again",
// "found-already", "wrong" or "too-short".
constexpr std::string_view verdictName(TraceVerdict verdict) {
    switch (verdict) {
    case TraceVerdict::Found:
        return "word";
    case TraceVerdict::OtherSpot:
        return "other-spot";
    case TraceVerdict::Bonus:
        return "bonus";
    case TraceVerdict::BonusAgain:
        return "bonus-again";
    case TraceVerdict::FoundAlready:
        return "found-already";
    case TraceVerdict::Wrong:
        return "wrong";
    case TraceVerdict::TooShort:
        return "too-short";
    }
    return "wrong";
}

// A verdict with the word it is about, when it is about one of the puzzle's (an index into its words).
struct JudgedTrace {
    TraceVerdict verdict = TraceVerdict::Wrong;
    std::optional<std::size_t> word;

    bool operator==(const JudgedTrace&) const = default;
};
