#pragma once

#include <cstddef>
#include <optional>

// What a finished trace means for the puzzle.
enum class TraceVerdict {
    // Exactly the tiles of a hidden word not yet found, spelling it: the word is found.
    Found,
    // Anything else: the tiles flash and the trace is dropped.
    Wrong,
};

// A verdict with the word it is about, when it is about one (an index into the puzzle's words).
struct JudgedTrace {
    TraceVerdict verdict = TraceVerdict::Wrong;
    std::optional<std::size_t> word;

    bool operator==(const JudgedTrace&) const = default;
};
