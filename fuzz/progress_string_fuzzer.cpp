// Saved progress strings against the puzzles they belong to. The first byte picks one of the shipped
// levels, the next two a letter (word index, letter index, signed), the rest is the stored progress.
// SavedGameText::progressFitsPuzzle decides whether saved progress is taken up, unless it marks every
// word found (such a board could never complete); a string taken up is written back as it was read, and
// a revealed letter and a found word must each change exactly their own characters and keep it fitting.
// A string not taken up leaves the puzzle fresh.
#include "content/LevelJSON.h"
#include "rules/PuzzleProgress.h"
#include "rules/SavedGameText.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

LevelJSON levels;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    FuzzEnvironment::require(levels.init(0), "the shipped level file loads");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int level = data[0] % levels.levelCount();
    std::string problem;
    PuzzleProgress progress(Puzzle(levels.getBoard(level), levels.getCoord(level), problem));
    FuzzEnvironment::require(problem.empty(), "every shipped level is layable");
    const std::vector<std::string>& words = progress.puzzle().words();
    const int wordIndex = static_cast<std::int8_t>(data[1]);
    const int letterIndex = static_cast<std::int8_t>(data[2]);
    const std::string saved(reinterpret_cast<const char*>(data) + 3, size - 3);

    const std::string fresh = progress.encode();
    const bool fits = SavedGameText::progressFitsPuzzle(saved, words);
    // A save that marks every word found could never complete, so it is dealt fresh too.
    const bool everyWordFound = saved.find_first_not_of("2,") == std::string::npos;
    const bool takenUp = fits && !everyWordFound;
    FuzzEnvironment::require(progress.restore(saved) == takenUp,
                             "a save is taken up exactly when it fits and leaves a word to find");
    if (!takenUp) {
        FuzzEnvironment::require(progress.encode() == fresh, "a save not taken up changes nothing");
        return 0;
    }
    FuzzEnvironment::require(progress.encode() == saved, "a save taken up is written back as it was read");

    std::vector<std::string> expected = SavedGameText::split(saved, ',', SavedGameText::EmptyLastPiece::Kept);
    const bool onALetter = wordIndex >= 0 && static_cast<std::size_t>(wordIndex) < words.size() &&
                           letterIndex >= 0 &&
                           static_cast<std::size_t>(letterIndex) < words[wordIndex].size();
    const bool revealed =
        progress.revealLetter(static_cast<std::size_t>(wordIndex), static_cast<std::size_t>(letterIndex));
    FuzzEnvironment::require(!revealed || onALetter, "only a letter of the puzzle is revealed");
    if (revealed)
        expected[wordIndex][letterIndex] = '1';
    FuzzEnvironment::require(
        SavedGameText::split(progress.encode(), ',', SavedGameText::EmptyLastPiece::Kept) == expected,
        "a letter hint marks that one letter and nothing else");

    const std::size_t traced = static_cast<std::size_t>(std::abs(wordIndex)) % words.size();
    const bool wasFound = progress.isFound(traced);
    const JudgedTrace judged = progress.judgeTrace(progress.puzzle().paths()[traced]);
    if (wasFound) {
        FuzzEnvironment::require(judged.verdict == TraceVerdict::FoundAlready,
                                 "a found word is not found again");
    } else {
        FuzzEnvironment::require(judged.verdict == TraceVerdict::Found, "a word traced on its path is found");
        expected[*judged.word] = std::string(words[*judged.word].size(), '2');
    }
    FuzzEnvironment::require(SavedGameText::progressFitsPuzzle(progress.encode(), words),
                             "a found word keeps it fitting");
    FuzzEnvironment::require(
        SavedGameText::split(progress.encode(), ',', SavedGameText::EmptyLastPiece::Kept) == expected,
        "a found word marks its own group and nothing else");
    return 0;
}
