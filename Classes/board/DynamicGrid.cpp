/*
 * Generates a random puzzle by covering a small grid with one continuous walk of words.
 * createNewGrid keeps the length patterns the chosen word list can fill and hands a random one to
 * tryLayout until a walk succeeds or the attempts run out. tryLayout draws the words, calls
 * resetCells, then asks findAdjacent for each next tile and marks it in cells_. findAdjacent reads
 * cells_ and neighbours_, so resetCells must have run for the current size first.
 */
#include "board/DynamicGrid.h"

#include "content/WordLists.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <utility>

namespace {

// Lies off every board, because coordinates start at 0, so it cannot be mistaken for a real tile.
const BoardCell noTile{-1, -1};

// Each lists its neighbours in the same order as the letter tiles do.
constexpr int neighbourSteps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

std::string describePattern(const std::vector<int>& pattern) {
    std::string text;
    for (int length : pattern)
        text += (text.empty() ? "" : ", ") + std::to_string(length);
    return text;
}

} // namespace

DynamicGrid* DynamicGrid::create() {
    return engine::initOrRelease(new DynamicGrid(), &DynamicGrid::initGrid);
}

const WordLists* DynamicGrid::wordLists() const {
    return dictionary_ ? dictionary_ : WordLists::getInstance();
}

// The lengths of a pattern add up to the tile count, such as 7 + 5 + 4 = 16 for 4 x 4. tryLayout
// relies on that sum: it reports success once the words are placed and does not check that the
// board is full. A new pattern must keep to it.
const std::vector<std::vector<int>>& DynamicGrid::patternsFor(BoardSize size) {
    struct SizePatterns {
        BoardSize size;
        std::vector<std::vector<int>> patterns;
    };
    static const std::vector<std::vector<int>> none;
    static const SizePatterns table[] = {
        {{3, 3}, {{3, 3, 3}, {5, 4}, {3, 6}}},
        {{4, 4}, {{4, 4, 4, 4}, {8, 8}, {5, 5, 6}, {5, 4, 4, 3}, {7, 5, 4}, {3, 3, 3, 3, 4}, {6, 6, 4}}},
        {{5, 5},
         {{5, 5, 5, 5, 5},
          {4, 4, 4, 4, 4, 5},
          {8, 8, 9},
          {6, 6, 6, 7},
          {4, 5, 4, 5, 4, 3},
          {6, 6, 5, 4, 4},
          {7, 7, 7, 4},
          {8, 8, 5, 4}}},
        {{6, 6}, {{6, 6, 6, 6, 6, 6}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, {5, 5, 5, 5, 5, 5, 6}}},
    };
    for (const SizePatterns& entry : table) {
        if (entry.size == size)
            return entry.patterns;
    }
    return none;
}

void DynamicGrid::createNewGrid(CustomGameVariable options, std::vector<std::string>& words,
                                std::vector<std::vector<BoardCell>>& paths) {
    // Cleared before the checks below, so each early return hands back empty lists.
    words.clear();
    paths.clear();
    // Stays 0 when no walk is tried. A failure after the last attempt gives the same count as a
    // success on it, so the empty lists, not this number, tell them apart.
    lastAttemptCount_ = 0;
    genColumns_ = options.columns;
    genRows_ = options.rows;

    const std::string size = std::to_string(options.columns) + " x " + std::to_string(options.rows);
    const std::vector<std::vector<int>>& patterns = patternsFor(BoardSize{options.columns, options.rows});
    if (patterns.empty()) {
        engine::Log::error("Board generator: no word patterns for a " + size + " board");
        return;
    }

    // Only patterns the chosen list has enough different words for: a board never holds a word twice.
    const WordLists* dictionary = wordLists();
    // The pointers refer to the static table in patternsFor, so they stay valid for the whole
    // search.
    std::vector<const std::vector<int>*> usable;
    for (const std::vector<int>& pattern : patterns) {
        const bool fillable = std::all_of(pattern.begin(), pattern.end(), [&](int length) {
            // Counts how often this length occurs in the pattern: in {5, 4, 4, 3} a length of 4
            // needs two different words, a length of 5 only one.
            const auto needed = static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), length));
            const std::size_t available =
                options.easy ? dictionary->commonWordCount(length) : dictionary->wordCount(length);
            return available >= needed;
        });
        if (fillable)
            usable.push_back(&pattern);
        else
            engine::Log::debug("Board generator: skipping pattern " + describePattern(pattern) +
                               ", the word list has too few words of one of its lengths");
    }
    if (usable.empty()) {
        engine::Log::error("Board generator: the " + std::string(options.easy ? "common" : "full") +
                           " word list cannot fill any pattern of a " + size + " board");
        return;
    }

    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        const int choice = engine::Random::instance().intInRange(0, static_cast<int>(usable.size()) - 1);
        if (tryLayout(*usable[static_cast<std::size_t>(choice)], options.easy, words, paths)) {
            lastAttemptCount_ = attempt;
            return;
        }
    }
    // The last failed walk may have left its words and some finished paths behind.
    words.clear();
    paths.clear();
    lastAttemptCount_ = maxAttempts;
    engine::Log::error("Board generator: every one of " + std::to_string(maxAttempts) + " walks over a " +
                       size + " board ran into a dead end");
}

bool DynamicGrid::tryLayout(const std::vector<int>& pattern, bool easy, std::vector<std::string>& words,
                            std::vector<std::vector<BoardCell>>& paths) {
    const WordLists* dictionary = wordLists();
    words.clear();
    paths.clear();
    for (int length : pattern) {
        // Two copies of one word would be two answers to one trace; draw again until the word is new.
        std::string word;
        for (int draw = 0; draw < maxDrawsPerWord; ++draw) {
            word = easy ? dictionary->getCommonRandomWord(length) : dictionary->getRandomWord(length);
            if (std::find(words.begin(), words.end(), word) == words.end())
                break;
        }
        // The draws can run out on a duplicate, and a word of another length would upset the sum
        // that makes the pattern fill the board.
        if (word.size() != static_cast<std::size_t>(length) ||
            std::find(words.begin(), words.end(), word) != words.end())
            return false;
        words.push_back(std::move(word));
    }

    resetCells();
    engine::Random& random = engine::Random::instance();
    const int startX = random.intInRange(0, genColumns_ - 1);
    const int startY = random.intInRange(0, genRows_ - 1);
    BoardCell position(startX, startY);
    bool firstLetter = true;
    // All words form one walk: each word starts next to where the previous one ended.
    for (const std::string& word : words) {
        std::vector<BoardCell> path;
        for (char letter : word) {
            // Only the very first letter stays on the random start tile; the flag is not set again
            // for later words, so their first letters also step on from the last tile.
            if (!firstLetter) {
                position = findAdjacent(position);
                if (position == noTile)
                    return false;
            }
            firstLetter = false;
            // Marking the tile before the next findAdjacent call keeps the walk from entering it
            // twice.
            cells_[static_cast<std::size_t>(position.x)][static_cast<std::size_t>(position.y)] =
                std::string(1, letter);
            path.push_back(position);
        }
        paths.push_back(std::move(path));
    }
    return true;
}

// Empties the board and rebuilds the neighbour lists for the current size. On a 3 x 3 board, tile
// (0, 0) gets (0, 1), (1, 1) and (1, 0), and the centre gets all eight.
void DynamicGrid::resetCells() {
    const auto columns = static_cast<std::size_t>(genColumns_);
    const auto rows = static_cast<std::size_t>(genRows_);
    cells_.assign(columns, std::vector<std::string>(rows));
    neighbours_.assign(columns, std::vector<std::vector<BoardCell>>(rows));
    for (int x = 0; x < genColumns_; ++x) {
        for (int y = 0; y < genRows_; ++y) {
            std::vector<BoardCell>& around =
                neighbours_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            for (const auto& step : neighbourSteps) {
                const BoardCell n(x + step[0], y + step[1]);
                if (n.x >= 0 && n.x < genColumns_ && n.y >= 0 && n.y < genRows_)
                    around.push_back(n);
            }
        }
    }
}

// Does no range check: the tiles passed in come from neighbours_, which holds only tiles on the
// board.
bool DynamicGrid::isFree(BoardCell tile) const {
    return cells_[static_cast<std::size_t>(tile.x)][static_cast<std::size_t>(tile.y)].empty();
}

// From (0, 0) on an otherwise empty 3 x 3 board, (0, 1) and (1, 0) each have 4 free onward tiles
// and (1, 1) has 7, so one of the first two is drawn. The range check also covers a call before
// any resetCells, when neighbours_ is empty.
BoardCell DynamicGrid::findAdjacent(BoardCell position) {
    if (position.x < 0 || position.y < 0 || static_cast<std::size_t>(position.x) >= neighbours_.size() ||
        static_cast<std::size_t>(position.y) >= neighbours_[static_cast<std::size_t>(position.x)].size())
        return noTile;

    // Warnsdorff's rule: go where the fewest onward moves are left, so no corner is cut off.
    int fewest = 8;
    std::vector<std::pair<BoardCell, int>> recorded;
    for (const BoardCell& n :
         neighbours_[static_cast<std::size_t>(position.x)][static_cast<std::size_t>(position.y)]) {
        if (!isFree(n))
            continue;
        const std::vector<BoardCell>& onward =
            neighbours_[static_cast<std::size_t>(n.x)][static_cast<std::size_t>(n.y)];
        const int freeOnward = static_cast<int>(
            std::count_if(onward.begin(), onward.end(), [this](const BoardCell& o) { return isFree(o); }));
        recorded.emplace_back(n, freeOnward);
        fewest = std::min(fewest, freeOnward);
    }
    // A second pass is needed because the minimum is known only after every free neighbour has
    // been counted.
    std::vector<BoardCell> kept;
    for (const auto& [candidate, count] : recorded) {
        if (count == fewest)
            kept.push_back(candidate);
    }
    // Nothing is kept only when no neighbour was free; returning here also avoids a random draw
    // from the empty range 0 to -1.
    if (kept.empty())
        return noTile;
    const int pick = engine::Random::instance().intInRange(0, static_cast<int>(kept.size()) - 1);
    return kept[static_cast<std::size_t>(pick)];
}
