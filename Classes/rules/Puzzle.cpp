/*
 * Checks words and their tile paths, lays them out as one row-major string of letters, and answers
 * all later letter and placement questions from that string. The constructor runs problemWith
 * first and fills the board only when no problem comes back, so its indexing needs no checks of
 * its own. The placement search reads tiles through letterAt, whose '\0' beyond the edge matches
 * no ordinary letter and so ends a walk there.
 */
#include "rules/Puzzle.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

std::string tileText(BoardCell cell) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal prepended to a temporary.
    std::string text = "(";
    text += std::to_string(cell.x);
    text += ", ";
    text += std::to_string(cell.y);
    text += ")";
    return text;
}

} // namespace

Puzzle::Puzzle(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths,
               std::string& problem) {
    // Must run before the moves below, which empty both arguments. `problem` is overwritten on
    // success too.
    problem = problemWith(words, paths);
    words_ = std::move(words);
    paths_ = std::move(paths);
    if (!problem.empty())
        return;
    std::size_t letters = 0;
    for (const std::vector<BoardCell>& path : paths_)
        letters += path.size();
    // Holds a value here: problemWith has already found a board for this same letter total.
    size_ = *BoardSize::forLetterCount(letters);
    letters_.assign(letters, '\0');
    for (std::size_t i = 0; i < words_.size(); ++i) {
        for (std::size_t j = 0; j < paths_[i].size(); ++j) {
            const BoardCell cell = paths_[i][j];
            // On a board 4 columns wide, tile (1, 2) lands at 2 * 4 + 1 = 9.
            letters_[static_cast<std::size_t>(cell.y * size_.columns + cell.x)] = words_[i][j];
        }
    }
}

std::string Puzzle::problemWith(const std::vector<std::string>& words,
                                const std::vector<std::vector<BoardCell>>& paths) {
    if (words.size() != paths.size())
        return std::to_string(words.size()) + " words but " + std::to_string(paths.size()) + " paths";
    std::size_t letters = 0;
    for (const std::vector<BoardCell>& path : paths)
        letters += path.size();
    const std::optional<BoardSize> size = BoardSize::forLetterCount(letters);
    if (!size)
        return std::to_string(letters) + " letters fit no board";
    // One flag per letter, which is one per tile: with no tile repeated and none off the board, no
    // tile can be left empty, so gaps need no test.
    std::vector<bool> used(letters, false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The constructor indexes a word by its path's positions and relies on this equality.
        if (words[i].size() != paths[i].size())
            return "word " + std::to_string(i) + " has " + std::to_string(words[i].size()) +
                   " letters but its path " + std::to_string(paths[i].size()) + " tiles";
        for (const BoardCell& cell : paths[i]) {
            // Must come before the index is computed: on 4 columns, (-1, 1) would give 3 and pass
            // for tile (3, 0).
            if (cell.x < 0 || cell.x >= size->columns || cell.y < 0 || cell.y >= size->rows)
                return "tile " + tileText(cell) + " of word " + std::to_string(i) + " is off the board";
            const std::size_t at = static_cast<std::size_t>(cell.y * size->columns + cell.x);
            if (used[at])
                return "tile " + tileText(cell) + " is used twice";
            used[at] = true;
        }
    }
    return "";
}

std::size_t Puzzle::letterCount() const {
    return letters_.size();
}

bool Puzzle::isOnBoard(BoardCell cell) const {
    return cell.x >= 0 && cell.x < size_.columns && cell.y >= 0 && cell.y < size_.rows;
}

char Puzzle::letterAt(BoardCell cell) const {
    return isOnBoard(cell) ? letters_[static_cast<std::size_t>(cell.y * size_.columns + cell.x)] : '\0';
}

bool Puzzle::areNeighbours(BoardCell a, BoardCell b) {
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return !(dx == 0 && dy == 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

std::string Puzzle::spell(const std::vector<BoardCell>& cells) const {
    std::string word;
    word.reserve(cells.size());
    for (const BoardCell& cell : cells)
        word += letterAt(cell);
    return word;
}

std::vector<std::vector<BoardCell>> Puzzle::placementsOf(const std::string& word) const {
    std::vector<std::vector<BoardCell>> placements;
    // placeFrom starts with one tile on the path, already more than zero letters, so its stop test
    // could never hold.
    if (word.empty())
        return placements;
    std::vector<BoardCell> path;
    path.reserve(word.size());
    for (int y = 0; y < size_.rows; ++y) {
        for (int x = 0; x < size_.columns; ++x) {
            if (letterAt({x, y}) != word[0])
                continue;
            path.assign(1, BoardCell(x, y));
            placeFrom(word, path, placements);
        }
    }
    return placements;
}

// Depth-first search that shares one `path`: each step adds a tile, recurses and removes it again,
// and a finished path is copied out. A word that reads the same backwards yields each placement
// once per direction.
void Puzzle::placeFrom(const std::string& word, std::vector<BoardCell>& path,
                       std::vector<std::vector<BoardCell>>& placements) const {
    if (path.size() == word.size()) {
        placements.push_back(path);
        return;
    }
    const BoardCell last = path.back();
    const char next = word[path.size()];
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const BoardCell cell(last.x + dx, last.y + dy);
            // The find also rejects dx = dy = 0, since `last` is itself on the path.
            if (letterAt(cell) != next || std::find(path.begin(), path.end(), cell) != path.end())
                continue;
            path.push_back(cell);
            placeFrom(word, path, placements);
            path.pop_back();
        }
    }
}
