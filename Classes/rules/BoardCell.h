#pragma once

#include <cstdint>

// A board coordinate: column x counted from 0 at the left, row y counted from 0 at the bottom (rows count
// upwards, like the engine's y axis). A word's path is a list of these, one per letter.
struct BoardCell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    BoardCell() = default;
    BoardCell(int column, int row) : x(column), y(row) {}

    bool operator==(const BoardCell&) const = default;
};
