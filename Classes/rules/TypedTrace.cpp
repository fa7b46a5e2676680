/*
 * Turns typed letters into a path of board cells. place() takes one snapshot of the free tiles and
 * tries its sources in turn: the hidden paths, the current trace, then an empty path. Cells taken
 * from a hidden path and cells found by search both pass through usable(), so they obey the same
 * rules. extend() is a depth-first search, and the first path that fits is returned without
 * comparing it to others.
 */
#include "rules/TypedTrace.h"

#include <algorithm>
#include <cstddef>

namespace {

// Free tiles are those of no found word.
std::vector<bool> freeCells(const PuzzleProgress& progress) {
    const Puzzle& puzzle = progress.puzzle();
    const BoardSize size = puzzle.size();
    std::vector<bool> free(static_cast<std::size_t>(size.columns * size.rows), true);
    for (const PuzzleProgress::FoundWord& found : progress.found()) {
        // A found word closes the tiles of its path in the puzzle and those of its recorded
        // placement.
        for (const BoardCell& cell : puzzle.paths()[found.word])
            free[static_cast<std::size_t>(cell.y * size.columns + cell.x)] = false;
        // The board test comes first because the index of a cell outside could fall beyond the
        // vector or on another tile's entry.
        for (const BoardCell& cell : found.placement) {
            if (puzzle.isOnBoard(cell))
                free[static_cast<std::size_t>(cell.y * size.columns + cell.x)] = false;
        }
    }
    return free;
}

// isOnBoard() must stay the first test, as it guards the index into `free`. An empty path has no
// last cell to be next to, so any matching free tile may start it.
bool usable(const Puzzle& puzzle, const std::vector<bool>& free, const std::vector<BoardCell>& path,
            BoardCell cell, char letter) {
    const BoardSize size = puzzle.size();
    return puzzle.isOnBoard(cell) && free[static_cast<std::size_t>(cell.y * size.columns + cell.x)] &&
           puzzle.letterAt(cell) == letter && std::find(path.begin(), path.end(), cell) == path.end() &&
           (path.empty() || Puzzle::areNeighbours(path.back(), cell));
}

// Extends `path` cell by cell until it spells `letters`, trying tiles row by row from the bottom left.
bool extend(const Puzzle& puzzle, const std::vector<bool>& free, const std::string& letters,
            std::vector<BoardCell>& path) {
    if (path.size() == letters.size())
        return true;
    const BoardSize size = puzzle.size();
    const char letter = letters[path.size()];
    for (int y = 0; y < size.rows; ++y) {
        for (int x = 0; x < size.columns; ++x) {
            const BoardCell cell(x, y);
            if (!usable(puzzle, free, path, cell, letter))
                continue;
            // A dead end takes its cell off again, so a failed search leaves `path` as it was
            // given, while success leaves the full path in place.
            path.push_back(cell);
            if (extend(puzzle, free, letters, path))
                return true;
            path.pop_back();
        }
    }
    return false;
}

} // namespace

std::optional<std::vector<BoardCell>> TypedTrace::place(const PuzzleProgress& progress,
                                                        const std::string& letters,
                                                        const std::vector<BoardCell>& current) {
    const Puzzle& puzzle = progress.puzzle();
    // Nothing to place gives an empty path; nullopt is kept for letters that no free path spells.
    if (letters.empty() || !puzzle.isLayable())
        return std::vector<BoardCell>();
    const std::vector<bool> free = freeCells(progress);

    for (std::size_t word = 0; word < puzzle.words().size(); ++word) {
        const std::string& hidden = puzzle.words()[word];
        // With CAT hidden and not yet found, "CA" matches and "CATS" is too long.
        if (progress.isFound(word) || hidden.size() < letters.size() ||
            hidden.compare(0, letters.size(), letters) != 0)
            continue;
        const std::vector<BoardCell>& hiddenPath = puzzle.paths()[word];
        std::vector<BoardCell> path;
        // Stops at the first cell that cannot be used, so a path shorter than the letters means
        // this word is blocked and the next one is tried.
        for (std::size_t i = 0; i < letters.size() && usable(puzzle, free, path, hiddenPath[i], letters[i]);
             ++i)
            path.push_back(hiddenPath[i]);
        if (path.size() == letters.size())
            return path;
    }

    // The trace so far, if it spells the start of the letters, with one more step.
    if (current.size() < letters.size() && puzzle.spell(current) == letters.substr(0, current.size())) {
        // At least one letter is still to be placed here: with C and A traced and "CAR" typed,
        // only an R beside the A will do.
        std::vector<BoardCell> path = current;
        if (extend(puzzle, free, letters, path))
            return path;
    }
    std::vector<BoardCell> path;
    if (extend(puzzle, free, letters, path))
        return path;
    return std::nullopt;
}
