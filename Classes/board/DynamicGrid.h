#pragma once

#include "board/StaticGrid.h"
#include "rules/BoardSize.h"

#include <string>
#include <vector>

class WordLists;

// The board that also invents custom puzzles: createNewGrid picks word lengths that exactly fill the
// board, draws random words of those lengths and lays them out as one walk through every tile, so each
// word lies on a path of neighbouring tiles and the next word starts next to the end of the one before.
//
// The walk follows Warnsdorff's rule (go where the fewest onward moves are left, ties broken at
// random). When it runs into a dead end before the board is full, the attempt is thrown away and a new
// one starts with a new pattern and new words. No board holds one word twice, so patterns needing more
// words of a length than the chosen list has are never used. When no board can be made (a size without
// patterns, no usable pattern, or every attempt ending in a dead end) both lists come back empty and the
// reason is logged: the caller must treat that as an error.
class DynamicGrid : public StaticGrid {
public:
    static DynamicGrid* create();

    void createNewGrid(CustomGameVariable options, std::vector<std::string>& words,
                       std::vector<std::vector<BoardCell>>& paths) override;

    // The next tile of the walk from `position`: a free neighbour with the fewest free neighbours of
    // its own, chosen at random among equals; (-1, -1) when no neighbour is free.
    BoardCell findAdjacent(BoardCell position);

    // The word lists to draw from; WordLists::getInstance() unless set (tests, benchmarks).
    void setDictionary(const WordLists* dictionary) { dictionary_ = dictionary; }
    // Attempts made by the last createNewGrid (1 when the first walk filled the board).
    int getLastAttemptCount() const { return lastAttemptCount_; }

    // Attempts before createNewGrid gives up.
    static constexpr int maxAttempts = 1000;
    // Draws of one word of a layout before a word list too small for distinct words gives the layout up.
    static constexpr int maxDrawsPerWord = 50;
    // The word-length patterns of a board size, in layout order; empty for a size without patterns
    // (every one but the squares of 3 to 6 tiles a side).
    static const std::vector<std::vector<int>>& patternsFor(BoardSize size);

protected:
    DynamicGrid() = default;

private:
    // One walk: fills `words` and `paths` and returns true, or returns false at a dead end.
    bool tryLayout(const std::vector<int>& pattern, bool easy, std::vector<std::string>& words,
                   std::vector<std::vector<BoardCell>>& paths);
    void resetCells();
    const WordLists* wordLists() const;
    bool isFree(BoardCell tile) const;

    const WordLists* dictionary_ = nullptr;
    // The size being generated; kept apart from the laid-out board's rows and columns, which describe
    // the tiles on show until the new puzzle is made.
    int genColumns_ = 0;
    int genRows_ = 0;
    int lastAttemptCount_ = 0;
    // cells_[x][y]: the letter placed on tile (x, y), empty while free.
    std::vector<std::vector<std::string>> cells_;
    // neighbours_[x][y]: the tiles around (x, y) that lie on the board, in neighbour order.
    std::vector<std::vector<std::vector<BoardCell>>> neighbours_;
};
