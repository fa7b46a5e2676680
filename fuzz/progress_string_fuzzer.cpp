// Saved progress strings against the puzzles they belong to. The first byte picks one of the shipped
// levels, the next two a letter (word index, letter index, signed), the rest is the stored progress.
// Constants::progressFitsPuzzle decides whether saved progress is used; on a fitting string a found
// word and a revealed letter must each change exactly their own characters and keep the string
// fitting. Strings that do not fit must still be safe to update.
#include "content/LevelJSON.h"
#include "state/Constants.h"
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
    const std::vector<std::string> words = levels.getBoard(data[0] % levels.levelCount());
    const BoardCell letter(static_cast<std::int8_t>(data[1]), static_cast<std::int8_t>(data[2]));
    const std::string progress(reinterpret_cast<const char*>(data) + 3, size - 3);

    Constants& constants = *Constants::getInstance();
    StoredValue* target = &constants.savedLevelGame;
    target->asString(progress);
    if (!Constants::progressFitsPuzzle(progress, words)) {
        constants.addHintWordData(words, target, letter);
        constants.addHintWordData(words, target, words[std::abs(letter.x) % words.size()]);
        return 0;
    }

    const std::vector<std::string> groups = Constants::split(progress, ',', Constants::EmptyLastPiece::Kept);
    FuzzEnvironment::require(groups.size() == words.size(), "a fitting string has one group per word");

    constants.addHintWordData(words, target, letter);
    const std::string afterHint = target->asString();
    FuzzEnvironment::require(Constants::progressFitsPuzzle(afterHint, words),
                             "a letter hint keeps it fitting");
    std::vector<std::string> expected = groups;
    if (letter.x >= 0 && static_cast<std::size_t>(letter.x) < words.size() && letter.y >= 0 &&
        static_cast<std::size_t>(letter.y) < words[letter.x].size())
        expected[letter.x][letter.y] = '1';
    FuzzEnvironment::require(Constants::split(afterHint, ',', Constants::EmptyLastPiece::Kept) == expected,
                             "a letter hint marks that one letter and nothing else");

    const std::size_t found = static_cast<std::size_t>(std::abs(letter.x)) % words.size();
    constants.addHintWordData(words, target, words[found]);
    const std::string afterWord = target->asString();
    FuzzEnvironment::require(Constants::progressFitsPuzzle(afterWord, words),
                             "a found word keeps it fitting");
    std::size_t first = 0;
    while (words[first] != words[found])
        ++first;
    expected[first] = std::string(words[first].size(), '2');
    FuzzEnvironment::require(Constants::split(afterWord, ',', Constants::EmptyLastPiece::Kept) == expected,
                             "a found word marks its first occurrence and nothing else");
    return 0;
}
