#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Whether words can still cover a board's free tiles exactly, each word on a path of its own.
//
// A placement of a word is a path of eight-neighbour steps over distinct tiles spelling it in order.
// The words cover the free tiles exactly when each gets a placement on free tiles, no two placements
// share a tile and together they hold every free tile. This is what decides whether a right word
// traced on tiles other than the puzzle's may be kept: the words left must still fit what is left.
//
// Tiles are numbered y * columns + x (row 0 at the bottom); a set of tiles is a bit mask, so a board
// holds at most 64 tiles.
class WordCover {
public:
    using TileSet = std::uint64_t;
    static constexpr int maxTiles = 64;

    // letters holds one letter per tile, in tile order. A board larger than maxTiles, or whose letter
    // count is not columns x rows, has no tiles (every question about it answers as on an empty board).
    WordCover(int columns, int rows, std::string letters);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int tileCount() const { return static_cast<int>(letters_.size()); }
    TileSet allTiles() const;
    static TileSet tile(int index) { return TileSet{1} << index; }
    int tileAt(int x, int y) const { return y * columns_ + x; }

    // Every placement of word inside freeTiles, as tile sets, each set once (a path and its mirror
    // spelling the same word hold the same tiles).
    std::vector<TileSet> placements(const std::string& word, TileSet freeTiles) const;

    // Number of exact covers of freeTiles by words, counted up to limit (a cover is a choice of one
    // placement per word; the same tiles given to two equal words count once).
    int countCovers(const std::vector<std::string>& words, TileSet freeTiles, int limit) const;
    bool canCover(const std::vector<std::string>& words, TileSet freeTiles) const {
        return countCovers(words, freeTiles, 1) > 0;
    }
    // One exact cover: the tiles of each word, in the order of `words`; none when there is none.
    std::optional<std::vector<TileSet>> findCover(const std::vector<std::string>& words,
                                                  TileSet freeTiles) const;

private:
    int searchCovers(const std::vector<std::string>& words, TileSet freeTiles, int limit,
                     std::vector<TileSet>* firstCover) const;
    void extend(const std::string& word, std::size_t next, int at, TileSet path, TileSet freeTiles,
                std::vector<TileSet>& found) const;

    int columns_ = 0;
    int rows_ = 0;
    std::string letters_;
};
