#include "rules/PuzzleProgress.h"

#include "rules/SavedGameText.h"

#include <algorithm>
#include <utility>

PuzzleProgress::PuzzleProgress(Puzzle puzzle) : puzzle_(std::move(puzzle)) {
    for (const std::string& word : puzzle_.words())
        marks_.push_back(std::string(word.size(), '0'));
}

bool PuzzleProgress::restore(const std::string& progress) {
    if (!SavedGameText::progressFitsPuzzle(progress, puzzle_.words()))
        return false;
    std::vector<std::string> marks = SavedGameText::split(progress, ',', SavedGameText::EmptyLastPiece::Kept);
    const bool everyWordFound = std::all_of(marks.begin(), marks.end(), [](const std::string& group) {
        return group.find_first_not_of('2') == std::string::npos;
    });
    if (everyWordFound)
        return false;
    marks_ = std::move(marks);
    found_.clear();
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (!marks_[i].empty() && marks_[i].find_first_not_of('2') == std::string::npos)
            found_.push_back({i, puzzle_.paths()[i]});
    }
    return true;
}

std::string PuzzleProgress::encode() const {
    return SavedGameText::join(marks_, ',');
}

JudgedTrace PuzzleProgress::judgeTrace(const std::vector<BoardCell>& cells) {
    const std::optional<std::size_t> word = puzzle_.isLayable() ? hiddenWordTracedBy(cells) : std::nullopt;
    if (!word)
        return {TraceVerdict::Wrong, std::nullopt};
    markFound(*word, cells);
    return {TraceVerdict::Found, word};
}

std::optional<std::size_t> PuzzleProgress::hiddenWordTracedBy(const std::vector<BoardCell>& cells) const {
    const std::string traced = puzzle_.spell(cells);
    for (std::size_t i = 0; i < puzzle_.words().size(); ++i) {
        const std::vector<BoardCell>& path = puzzle_.paths()[i];
        if (isFound(i) || path.size() != cells.size() || puzzle_.words()[i] != traced)
            continue;
        // Exactly the word's tiles, in any order that spells the word: a word such as EYE or ADD reads
        // the same from either end, and the player cannot tell its tiles' order apart.
        const bool sameTiles = std::all_of(path.begin(), path.end(), [&cells](BoardCell tile) {
            return std::find(cells.begin(), cells.end(), tile) != cells.end();
        });
        if (sameTiles)
            return i;
    }
    return std::nullopt;
}

void PuzzleProgress::markFound(std::size_t word, std::vector<BoardCell> placement) {
    marks_[word].assign(marks_[word].size(), '2');
    found_.push_back({word, std::move(placement)});
}

bool PuzzleProgress::revealLetter(std::size_t word, std::size_t letter) {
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
    return puzzle_.isLayable() && found_.size() == puzzle_.words().size();
}

std::optional<std::size_t> PuzzleProgress::firstWordNotFound() const {
    for (std::size_t i = 0; i < puzzle_.words().size(); ++i) {
        if (!isFound(i))
            return i;
    }
    return std::nullopt;
}
