/*
 * Tracks one puzzle in play and judges traces by set arithmetic on tiles. A trace is checked as a
 * path, spelt, turned into a tile set and matched to a word not yet found; it is taken only if
 * WordCover can still fill the remaining tiles. markFound then updates marks_, which is what gets
 * saved, and found_, from which isFound and freeTiles are derived, so the two must change
 * together. Words still hidden are moved when a found word has taken their tiles.
 */
#include "rules/PuzzleProgress.h"

#include "rules/SavedGameText.h"

#include <algorithm>
#include <utility>

namespace {

// Passes the letters row by row, x running fastest; a puzzle without a board gets a cover of no
// tiles.
WordCover coverOf(const Puzzle& puzzle) {
    if (!puzzle.isLayable())
        return WordCover(0, 0, "");
    const BoardSize size = puzzle.size();
    std::string letters;
    for (int y = 0; y < size.rows; ++y)
        for (int x = 0; x < size.columns; ++x)
            letters += puzzle.letterAt(BoardCell(x, y));
    return WordCover(size.columns, size.rows, letters);
}

} // namespace

// cover_ and currentPaths_ read puzzle_, not the moved-from argument. That works because puzzle_
// is declared before them in the class, and members are initialised in declaration order.
PuzzleProgress::PuzzleProgress(Puzzle puzzle)
    : puzzle_(std::move(puzzle)), cover_(coverOf(puzzle_)), currentPaths_(puzzle_.paths()) {
    for (const std::string& word : puzzle_.words())
        marks_.push_back(std::string(word.size(), '0'));
}

bool PuzzleProgress::restore(const std::string& progress) {
    // Guarantees one group per word, which the indexing by word below relies on.
    if (!SavedGameText::progressFitsPuzzle(progress, puzzle_.words()))
        return false;
    std::vector<std::string> marks = SavedGameText::split(progress, ',', SavedGameText::EmptyLastPiece::Kept);
    const bool everyWordFound = std::all_of(marks.begin(), marks.end(), [](const std::string& group) {
        return group.find_first_not_of('2') == std::string::npos;
    });
    if (everyWordFound)
        return false;
    // Every refusal comes before this first write, so a rejected text changes nothing.
    marks_ = std::move(marks);
    found_.clear();
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        // An empty group also contains nothing but '2', hence the separate test. The text stores
        // no tiles, so a word traced elsewhere comes back on its puzzle path.
        if (!marks_[i].empty() && marks_[i].find_first_not_of('2') == std::string::npos)
            found_.push_back({i, puzzle_.paths()[i]});
    }
    currentPaths_ = puzzle_.paths();
    return true;
}

std::string PuzzleProgress::encode() const {
    return SavedGameText::join(marks_, ',');
}

JudgedTrace PuzzleProgress::judgeTrace(const std::vector<BoardCell>& cells) {
    if (cells.size() < 2)
        return {TraceVerdict::TooShort, std::nullopt};
    if (!puzzle_.isLayable() || !isPath(cells))
        return {TraceVerdict::Wrong, std::nullopt};
    const std::string word = puzzle_.spell(cells);
    const WordCover::TileSet tiles = tilesOf(cells);
    // With traced tiles 0111 and free tiles 1100, `tiles & ~free` is 0011: two tiles are already
    // held.
    const WordCover::TileSet free = freeTiles();
    // Tiles a found word holds can make no new word; the found word itself traced again is found already.
    if ((tiles & ~free) != 0)
        return isBoardWord(word) && !wordToTake(word, tiles) ? foundAlready(word) : JudgedTrace{};

    if (const std::optional<std::size_t> taken = wordToTake(word, tiles)) {
        // The words left, this one's copy aside, must still fill the free tiles left exactly.
        std::vector<std::string> left;
        // Skips by index, not by spelling, so a second copy of the same word still has to find
        // room.
        for (std::size_t i = 0; i < puzzle_.words().size(); ++i) {
            if (i != *taken && !isFound(i))
                left.push_back(puzzle_.words()[i]);
        }
        // Nothing has been changed yet, so a trace in the other spot leaves the progress
        // untouched.
        if (!cover_.canCover(left, free & ~tiles))
            return {TraceVerdict::OtherSpot, taken};
        markFound(*taken, cells);
        return {TraceVerdict::Found, taken};
    }
    if (isBoardWord(word))
        return foundAlready(word);
    // Board words have returned above and never count as a bonus. isEverydayWord_ is tested before
    // the call because calling an empty std::function throws. A bonus word takes no tiles.
    if (word.size() >= shortestBonusWord && isEverydayWord_ && isEverydayWord_(word)) {
        if (std::find(bonusWords_.begin(), bonusWords_.end(), word) != bonusWords_.end())
            return {TraceVerdict::BonusAgain, std::nullopt};
        bonusWords_.push_back(word);
        return {TraceVerdict::Bonus, std::nullopt};
    }
    return {TraceVerdict::Wrong, std::nullopt};
}

bool PuzzleProgress::isPath(const std::vector<BoardCell>& cells) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!puzzle_.isOnBoard(cells[i]) || (i > 0 && !Puzzle::areNeighbours(cells[i - 1], cells[i])))
            return false;
        // Searches only the cells before i; reaching the end of that range means the tile is new.
        if (std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(i), cells[i]) !=
            cells.begin() + static_cast<std::ptrdiff_t>(i))
            return false;
    }
    return true;
}

// The set forgets order, so a path and its reverse compare equal. tileAt is given raw coordinates,
// which is why judgeTrace calls this only after isPath.
WordCover::TileSet PuzzleProgress::tilesOf(const std::vector<BoardCell>& cells) const {
    WordCover::TileSet tiles = 0;
    for (BoardCell cell : cells)
        tiles |= WordCover::tile(cover_.tileAt(cell.x, cell.y));
    return tiles;
}

WordCover::TileSet PuzzleProgress::freeTiles() const {
    WordCover::TileSet free = cover_.allTiles();
    for (const FoundWord& found : found_)
        free &= ~tilesOf(found.placement);
    return free;
}

// With copies at words 1 and 4, a trace on the current tiles of word 4 returns 4, and one on other
// tiles returns 1. It compares with currentPaths_, so a word that was moved is matched where it
// lies now.
std::optional<std::size_t> PuzzleProgress::wordToTake(const std::string& word,
                                                      WordCover::TileSet tiles) const {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < puzzle_.words().size(); ++i) {
        if (puzzle_.words()[i] != word || isFound(i))
            continue;
        if (tilesOf(currentPaths_[i]) == tiles)
            return i;
        if (!first)
            first = i;
    }
    return first;
}

// Callers must have checked isBoardWord; otherwise the index would be one past the last word. For
// repeated words it names the first copy.
JudgedTrace PuzzleProgress::foundAlready(const std::string& word) const {
    const auto first = std::find(puzzle_.words().begin(), puzzle_.words().end(), word);
    return {TraceVerdict::FoundAlready, static_cast<std::size_t>(first - puzzle_.words().begin())};
}

bool PuzzleProgress::isBoardWord(const std::string& word) const {
    return std::find(puzzle_.words().begin(), puzzle_.words().end(), word) != puzzle_.words().end();
}

// Must be called once per word at most, as isSolved compares the size of found_ with the word
// count. `placement` is copied before it is moved, and found_ is extended before placeWordsLeft,
// which reads the free tiles from it.
void PuzzleProgress::markFound(std::size_t word, std::vector<BoardCell> placement) {
    marks_[word].assign(marks_[word].size(), '2');
    currentPaths_[word] = placement;
    found_.push_back({word, std::move(placement)});
    placeWordsLeft();
}

void PuzzleProgress::placeWordsLeft() {
    const WordCover::TileSet free = freeTiles();
    std::vector<std::size_t> left;
    bool pathsFree = true;
    for (std::size_t i = 0; i < puzzle_.words().size(); ++i) {
        if (isFound(i))
            continue;
        left.push_back(i);
        // One blocked path is enough to have all the words left placed anew, since moving a single
        // word could collide with another.
        pathsFree = pathsFree && (tilesOf(currentPaths_[i]) & ~free) == 0;
    }
    if (pathsFree)
        return;
    std::vector<std::string> words;
    for (std::size_t i : left)
        words.push_back(puzzle_.words()[i]);
    // left[k], words[k] and (*cover)[k] all refer to the same word. Without a cover the paths stay
    // as they are.
    const std::optional<std::vector<WordCover::TileSet>> cover = cover_.findCover(words, free);
    if (!cover)
        return;
    for (std::size_t k = 0; k < left.size(); ++k) {
        // The path in letter order over the tiles the cover gives the word.
        for (const std::vector<BoardCell>& placement : puzzle_.placementsOf(words[k])) {
            if (tilesOf(placement) == (*cover)[k]) {
                currentPaths_[left[k]] = placement;
                break;
            }
        }
    }
}

void PuzzleProgress::setEverydayWords(std::function<bool(const std::string&)> isEverydayWord) {
    isEverydayWord_ = std::move(isEverydayWord);
}

std::string PuzzleProgress::encodeBonusWords() const {
    return SavedGameText::join(bonusWords_, ',');
}

bool PuzzleProgress::restoreBonusWords(const std::string& saved) {
    // Dropping the last piece turns an empty text into an empty list, which passes the check and
    // clears the bonus words. A gap inside, as in "GAME,,TREE", fails on length.
    std::vector<std::string> words = SavedGameText::split(saved, ',', SavedGameText::EmptyLastPiece::Dropped);
    const bool wellFormed = std::all_of(words.begin(), words.end(), [](const std::string& word) {
        return word.size() >= shortestBonusWord &&
               word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    });
    if (!wellFormed)
        return false;
    bonusWords_ = std::move(words);
    return true;
}

bool PuzzleProgress::revealLetter(std::size_t word, std::size_t letter) {
    // Refusing found words keeps '1' from overwriting a '2', after which restore would no longer
    // see the word as found. Revealing a letter twice returns true and changes nothing.
    if (word >= marks_.size() || letter >= marks_[word].size() || isFound(word))
        return false;
    marks_[word][letter] = '1';
    return true;
}

bool PuzzleProgress::isFound(std::size_t word) const {
    return std::any_of(found_.begin(), found_.end(),
                       [word](const FoundWord& found) { return found.word == word; });
}

bool PuzzleProgress::isSolved() const {
    // Counting is enough because a word enters found_ at most once.
    return puzzle_.isLayable() && found_.size() == puzzle_.words().size();
}

std::optional<std::size_t> PuzzleProgress::firstWordNotFound() const {
    for (std::size_t i = 0; i < puzzle_.words().size(); ++i) {
        if (!isFound(i))
            return i;
    }
    return std::nullopt;
}
