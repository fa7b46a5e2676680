#pragma once

#include "rules/BoardCell.h"
#include "rules/BoardSize.h"

#include <cstddef>
#include <string>
#include <vector>

// One puzzle: its hidden words, each on the path of tiles it is hidden along (paths()[i][j] is the tile
// of letter j of word i), and the board those paths fill, one letter a tile.
//
// A puzzle is layable when it has as many paths as words, every word exactly as long as its path, a
// letter total that fills a board (see BoardSize) and every tile on that board used once. One that is
// not keeps its words and paths but has no board: no tile holds a letter, no trace finds a word, and it
// is never solved.
class Puzzle {
public:
    Puzzle() = default;
    // The puzzle of `words` on `paths`; one without a board, with the reason in `problem`, when they are
    // not layable.
    Puzzle(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths, std::string& problem);

    // Why `words` on `paths` is no layable puzzle; empty when it is one.
    static std::string problemWith(const std::vector<std::string>& words,
                                   const std::vector<std::vector<BoardCell>>& paths);

    bool isLayable() const { return !letters_.empty(); }
    const std::vector<std::string>& words() const { return words_; }
    const std::vector<std::vector<BoardCell>>& paths() const { return paths_; }
    BoardSize size() const { return size_; }
    std::size_t letterCount() const;

    bool isOnBoard(BoardCell cell) const;
    // The letter on `cell`; '\0' off the board.
    char letterAt(BoardCell cell) const;
    // Whether `a` and `b` are different tiles one step apart, across, up or diagonally.
    static bool areNeighbours(BoardCell a, BoardCell b);
    // The letters a trace over `cells` spells, in trace order.
    std::string spell(const std::vector<BoardCell>& cells) const;

    // Every placement of `word` on the board: each path of neighbouring tiles, none used twice, whose
    // letters spell it, the hidden one among them. In no particular order, but always the same one.
    std::vector<std::vector<BoardCell>> placementsOf(const std::string& word) const;

private:
    void placeFrom(const std::string& word, std::vector<BoardCell>& path,
                   std::vector<std::vector<BoardCell>>& placements) const;

    std::vector<std::string> words_;
    std::vector<std::vector<BoardCell>> paths_;
    BoardSize size_;
    // letters_[y * columns + x] is the letter on tile (x, y).
    std::string letters_;
};
