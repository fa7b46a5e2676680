/*
 * Finds a board's shape by comparing the letter total with the tile count of each shape in a fixed
 * table.
 */
#include "rules/BoardSize.h"

namespace {

// The tile counts, 9, 16, 25, 36 and 40, all differ, so the order of the entries doesn't affect
// the result.
constexpr BoardSize boardSizes[] = {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {5, 8}};

} // namespace

std::optional<BoardSize> BoardSize::forLetterCount(std::size_t letters) {
    for (const BoardSize& size : boardSizes) {
        if (static_cast<std::size_t>(size.columns) * static_cast<std::size_t>(size.rows) == letters)
            return size;
    }
    return std::nullopt;
}
