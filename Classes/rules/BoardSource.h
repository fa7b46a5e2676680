#pragma once

// Where the puzzle in play comes from.
enum class BoardSource {
    // The levels, in order, from the level file.
    Level,
    // A board made at random for the player's options, or the saved one of those.
    Custom,
    // The day's board from the daily pack.
    Daily,
};
