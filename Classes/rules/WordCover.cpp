/*
 * Counts exact covers by a depth-first search over 64-bit tile masks. searchCovers() compares the
 * letter count with the free tiles, gathers equal words into groups with their placements() and
 * hands them to CoverSearch. Its run() places one word per level, choosing the group with the
 * fewest fitting placements, and undoes its changes on the way back. countCovers() and findCover()
 * both rest on searchCovers(); findCover() stops at the first cover and has it put back in the
 * order of the words.
 */
#include "rules/WordCover.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>
#include <map>
#include <utility>

namespace {

// Equal words share their placements; a group gives its copies placements in rising order, so a
// cover that only swaps two equal words is found once.
struct WordGroup {
    // Sorted and without repeats, as placements() returns them; firstOption relies on that fixed
    // order.
    std::vector<WordCover::TileSet> options;
    int copiesLeft = 0;
    std::size_t firstOption = 0;
    // The placements given to its copies so far, and in the first cover found.
    std::vector<WordCover::TileSet> chosen;
    std::vector<WordCover::TileSet> inFirstCover;
};

// True when no tile of the first set lies outside the second: 0110 is inside 0111 but not inside
// 0011.
bool inside(WordCover::TileSet tiles, WordCover::TileSet within) {
    return (tiles & ~within) == 0;
}

// The groups are shared by all levels of the recursion, so each level has to restore what it
// changed before it returns.
struct CoverSearch {
    std::vector<WordGroup> groups;
    int limit = 0;
    int count = 0;

    // `left` holds the tiles that the words placed so far have not taken.
    void run(WordCover::TileSet left) {
        WordGroup* best = nullptr;
        std::size_t bestFits = std::numeric_limits<std::size_t>::max();
        WordCover::TileSet reachable = 0;
        for (WordGroup& group : groups) {
            if (group.copiesLeft == 0)
                continue;
            std::size_t fits = 0;
            for (std::size_t i = group.firstOption; i < group.options.size(); ++i) {
                if (inside(group.options[i], left)) {
                    ++fits;
                    reachable |= group.options[i];
                }
            }
            // Two copies with one fitting placement between them can't both be placed, so the
            // branch ends. Enough fits is no proof of success, as placements may overlap.
            if (fits < static_cast<std::size_t>(group.copiesLeft))
                return;
            // Branching on the tightest group keeps the search narrow; on a tie the earlier group
            // stays.
            if (fits < bestFits) {
                best = &group;
                bestFits = fits;
            }
        }
        if (best == nullptr) {
            // Every word is placed; the letter count check made the placements fill what was free.
            if (++count == 1) {
                for (WordGroup& group : groups)
                    group.inFirstCover = group.chosen;
            }
            return;
        }
        // A free tile that no word left can take ends this branch at once.
        if (reachable != left)
            return;
        const std::size_t savedFirst = best->firstOption;
        --best->copiesLeft;
        for (std::size_t i = savedFirst; i < best->options.size() && count < limit; ++i) {
            if (!inside(best->options[i], left))
                continue;
            // The next copy may take only later options: two copies over options A, B and C give
            // AB, AC and BC, but not BA.
            best->firstOption = i + 1;
            best->chosen.push_back(best->options[i]);
            run(left & ~best->options[i]);
            best->chosen.pop_back();
        }
        // Undone even when the loop stopped at the limit, so the callers find their group as they
        // left it.
        ++best->copiesLeft;
        best->firstOption = savedFirst;
    }
};

} // namespace

WordCover::WordCover(int columns, int rows, std::string letters) {
    // The signs are tested first, since -2 by -2 would give a product of 4.
    if (columns <= 0 || rows <= 0 || columns * rows > maxTiles ||
        letters.size() != static_cast<std::size_t>(columns * rows))
        return;
    columns_ = columns;
    rows_ = rows;
    letters_ = std::move(letters);
}

WordCover::TileSet WordCover::allTiles() const {
    // Shifting a 64-bit value by 64 is undefined, so a full board gets its mask by complement. A
    // 4x4 board gives (1 << 16) - 1, the sixteen lowest bits.
    return tileCount() == maxTiles ? ~TileSet{0} : tile(tileCount()) - 1;
}

std::vector<WordCover::TileSet> WordCover::placements(const std::string& word, TileSet freeTiles) const {
    std::vector<TileSet> found;
    if (word.empty())
        return found;
    for (int at = 0; at < tileCount(); ++at) {
        if ((freeTiles & tile(at)) != 0 && letters_[static_cast<std::size_t>(at)] == word[0])
            extend(word, 1, at, tile(at), freeTiles, found);
    }
    // unique() drops only neighbouring repeats, so the sort has to come before it.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The path is passed by value, so trying another step needs no undoing.
void WordCover::extend(const std::string& word, std::size_t next, int at, TileSet path, TileSet freeTiles,
                       std::vector<TileSet>& found) const {
    if (next == word.size()) {
        found.push_back(path);
        return;
    }
    const int x = at % columns_;
    const int y = at / columns_;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            // Tested before tileAt(), which would wrap round: with 4 columns, x 4 in row 0 gives
            // index 4, the first tile of row 1.
            if (nx < 0 || ny < 0 || nx >= columns_ || ny >= rows_)
                continue;
            const int step = tileAt(nx, ny);
            const TileSet stepTile = tile(step);
            // The path test also rejects the step of 0, 0, which stays on the current tile.
            if ((path & stepTile) != 0 || (freeTiles & stepTile) == 0 ||
                letters_[static_cast<std::size_t>(step)] != word[next])
                continue;
            extend(word, next + 1, step, path | stepTile, freeTiles, found);
        }
    }
}

int WordCover::countCovers(const std::vector<std::string>& words, TileSet freeTiles, int limit) const {
    return searchCovers(words, freeTiles, limit, nullptr);
}

std::optional<std::vector<WordCover::TileSet>> WordCover::findCover(const std::vector<std::string>& words,
                                                                    TileSet freeTiles) const {
    std::vector<TileSet> cover;
    if (searchCovers(words, freeTiles, 1, &cover) == 0)
        return std::nullopt;
    return cover;
}

int WordCover::searchCovers(const std::vector<std::string>& words, TileSet freeTiles, int limit,
                            std::vector<TileSet>* firstCover) const {
    // Bits beyond the board would upset the tile count below.
    freeTiles &= allTiles();
    std::size_t letters = 0;
    for (const std::string& word : words)
        letters += word.size();
    // Placements share no tile, so words of 3 and 5 letters on exactly 8 free tiles must fill
    // them. No words on no free tiles pass too and count as one cover.
    if (limit <= 0 || letters != static_cast<std::size_t>(std::popcount(freeTiles)))
        return 0;

    std::map<std::string, std::size_t> groupOf;
    CoverSearch search;
    search.limit = limit;
    for (const std::string& word : words) {
        // emplace() keeps the index of a word already seen, so placements are worked out once per
        // distinct word.
        const auto [at, added] = groupOf.emplace(word, search.groups.size());
        if (added)
            search.groups.push_back(WordGroup{placements(word, freeTiles), 0, 0, {}, {}});
        ++search.groups[at->second].copiesLeft;
    }
    search.run(freeTiles);
    if (firstCover != nullptr && search.count > 0) {
        // Each word in the order given takes the next placement its group had in the first cover.
        std::map<std::string, std::size_t> taken;
        firstCover->clear();
        // For TEA, SUN, TEA the third word gets the second placement of the TEA group.
        for (const std::string& word : words)
            firstCover->push_back(search.groups[groupOf[word]].inFirstCover[taken[word]++]);
    }
    return search.count;
}
