#pragma once

#include "rules/BoardCell.h"
#include "rules/Puzzle.h"
#include "rules/TraceVerdict.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A puzzle being played: which words are found (and along which tiles the player traced each), and which
// letters a hint has revealed. Finished traces are judged here, and only here.
//
// Its saved form is the progress string: per word one character per letter, "0" hidden, "1" revealed by
// a hint, "2" found (a found word is all "2"), the words' groups joined by ",", e.g. "000,2222,0000,00100".
class PuzzleProgress {
public:
    // A word found, with the tiles it was traced along, first letter first when traced that way.
    struct FoundWord {
        std::size_t word = 0;
        std::vector<BoardCell> placement;

        bool operator==(const FoundWord&) const = default;
    };

    PuzzleProgress() = default;
    // `puzzle` with nothing found or revealed.
    explicit PuzzleProgress(Puzzle puzzle);

    const Puzzle& puzzle() const { return puzzle_; }

    // Takes up a saved progress string. False, leaving the progress as it was, when the text does not fit
    // the puzzle (see SavedGameText::progressFitsPuzzle), or marks every word found: a solved puzzle keeps
    // no progress, and taken up it would leave a board with nothing to trace that never completes.
    bool restore(const std::string& progress);
    // The progress string of the puzzle as it stands.
    std::string encode() const;

    // Judges the trace over `cells` (in trace order) that the player has just finished, and takes the
    // word it finds as found.
    JudgedTrace judgeTrace(const std::vector<BoardCell>& cells);

    // Marks letter `letter` of word `word` as revealed by a hint; false when there is no such letter or
    // its word is found.
    bool revealLetter(std::size_t word, std::size_t letter);

    bool isFound(std::size_t word) const;
    // True when every word is found; a puzzle that is not layable is never solved.
    bool isSolved() const;
    // The first word, in the puzzle's order, not yet found.
    std::optional<std::size_t> firstWordNotFound() const;
    // The words found, in the order they were found (those of a restored save in the puzzle's order).
    const std::vector<FoundWord>& found() const { return found_; }

private:
    // The word whose hidden path is exactly `cells` and which they spell; none when there is none.
    std::optional<std::size_t> hiddenWordTracedBy(const std::vector<BoardCell>& cells) const;
    void markFound(std::size_t word, std::vector<BoardCell> placement);

    Puzzle puzzle_;
    // marks_[i][j]: '0', '1' or '2' for letter j of word i, as the progress string writes it.
    std::vector<std::string> marks_;
    std::vector<FoundWord> found_;
};
