#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// A board's shape in tiles. A board holds one tile per letter of its words, so the letter total of a
// puzzle decides the shape of its board.
struct BoardSize {
    std::int32_t columns = 0;
    std::int32_t rows = 0;

    // The board that `letters` letters fill: a square of 3 to 6 tiles a side (9, 16, 25 or 36 letters;
    // levels and custom boards) or 5 columns by 8 rows (40 letters; levels only). None for any other
    // total.
    static std::optional<BoardSize> forLetterCount(std::size_t letters);

    bool isSquare() const { return columns == rows; }
    bool operator==(const BoardSize&) const = default;
};
