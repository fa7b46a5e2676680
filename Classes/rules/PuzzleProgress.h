#pragma once

#include "rules/BoardCell.h"
#include "rules/Puzzle.h"
#include "rules/TraceVerdict.h"
#include "rules/WordCover.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A puzzle being played: which words are found (and along which tiles the player traced each), which
// letters a hint has revealed, and the bonus words found on its board. Finished traces are judged here,
// and only here: a word of the board counts on any tiles that spell it, as long as the words left can
// still cover the tiles left exactly (WordCover); where they could not, it is the right word in the
// other spot.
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

    // Judges the trace over `cells` (in trace order) that the player has just finished: a word it finds
    // is taken as found on those tiles, a bonus word is counted for this board.
    JudgedTrace judgeTrace(const std::vector<BoardCell>& cells);

    // Where every word lies now: a found word on the tiles it was traced along, the others on a cover of
    // the tiles left (their paths in the puzzle while those are free). What the direction hint shows
    // and what a saved custom board records.
    const std::vector<std::vector<BoardCell>>& currentPaths() const { return currentPaths_; }

    // The everyday words a trace may spell as a bonus (words of four letters or more); none are bonus
    // words until this is set.
    void setEverydayWords(std::function<bool(const std::string&)> isEverydayWord);
    static constexpr std::size_t shortestBonusWord = 4;
    // The bonus words found on this board, first found first, and their saved form: joined by ",".
    const std::vector<std::string>& bonusWords() const { return bonusWords_; }
    std::string encodeBonusWords() const;
    // Takes up saved bonus words; a text that is not upper-case words of four letters or more joined by
    // "," is ignored (false).
    bool restoreBonusWords(const std::string& saved);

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
    // Whether `cells` are distinct tiles of the board, each a neighbour of the one before.
    bool isPath(const std::vector<BoardCell>& cells) const;
    WordCover::TileSet tilesOf(const std::vector<BoardCell>& cells) const;
    // The tiles no found word holds.
    WordCover::TileSet freeTiles() const;
    // Of the words not found spelt `word`, the one to take a trace over `tiles`: one hidden on exactly
    // those tiles if there is one, else the first; none when every such word is found.
    std::optional<std::size_t> wordToTake(const std::string& word, WordCover::TileSet tiles) const;
    bool isBoardWord(const std::string& word) const;
    // The verdict on a word of the board whose every copy is found.
    JudgedTrace foundAlready(const std::string& word) const;
    void markFound(std::size_t word, std::vector<BoardCell> placement);
    // Places the words not found on a cover of the free tiles, keeping their puzzle paths when free.
    void placeWordsLeft();

    Puzzle puzzle_;
    WordCover cover_{0, 0, ""};
    std::vector<std::vector<BoardCell>> currentPaths_;
    std::function<bool(const std::string&)> isEverydayWord_;
    std::vector<std::string> bonusWords_;
    // marks_[i][j]: '0', '1' or '2' for letter j of word i, as the progress string writes it.
    std::vector<std::string> marks_;
    std::vector<FoundWord> found_;
};
