#pragma once

#include <cstdint>

// The options of a custom board: a square of `columns` x `rows` tiles (4, 5 or 6; always equal) in the
// easy or the hard difficulty. Copied by value wherever it goes.
struct CustomGameVariable {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    bool easy = false;

    CustomGameVariable() = default;
    CustomGameVariable(int columnCount, int rowCount, bool isEasy)
        : columns(columnCount), rows(rowCount), easy(isEasy) {}

    bool operator==(const CustomGameVariable&) const = default;
};
