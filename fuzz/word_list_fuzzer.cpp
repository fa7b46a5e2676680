// The word-list loader, WordLists, on any bytes: every line of 3 to 9 bytes becomes a word that find()
// then knows (in any letter case when it is lower case, as the lists are written), other lines are
// not kept, and a random word of a length is one of that length's lines, upper-cased. The start-up check of a
// list file accepts only lists the board generator can use.
#include "content/WordLists.h"
#include "support/FuzzEnvironment.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool hasUpperCase(std::string_view text) {
    for (char c : text)
        if (std::isupper(static_cast<unsigned char>(c)))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    WordLists dictionary;
    dictionary.addWords(text);

    // The lines as the file format defines them: the text after the last line feed is a word if any.
    std::map<std::size_t, std::set<std::string>> linesByLength;
    std::map<std::size_t, std::set<std::string>> upperCaseLinesByLength;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        linesByLength[line.size()].insert(std::string(line));
        upperCaseLinesByLength[line.size()].insert(upperCase(std::string(line)));
        const bool kept = line.size() >= static_cast<std::size_t>(WordLists::kShortestWord) &&
                          line.size() <= static_cast<std::size_t>(WordLists::kLongestKept);
        if (!kept)
            FuzzEnvironment::require(!dictionary.find(std::string(line)),
                                     "a line of another length is not kept");
        else if (!hasUpperCase(line))
            FuzzEnvironment::require(dictionary.find(std::string(line)) &&
                                         dictionary.find(upperCase(std::string(line))),
                                     "a lower-case line is found in any letter case");
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }

    for (const auto& [length, lines] : linesByLength) {
        const int letters = static_cast<int>(length);
        if (letters < WordLists::kShortestWord || letters > WordLists::kLongestKept) {
            FuzzEnvironment::require(dictionary.wordCount(letters) == 0, "other lengths keep nothing");
            continue;
        }
        FuzzEnvironment::require(dictionary.wordCount(letters) == lines.size(),
                                 "each length keeps its distinct lines");
        const std::string word = dictionary.getRandomWord(letters);
        FuzzEnvironment::require(word.size() == length && upperCaseLinesByLength[length].count(word) == 1,
                                 "a random word is one of the lines of that length, upper-cased");
    }
    FuzzEnvironment::require(dictionary.commonWordCount(1) == 0, "the common list is left alone");

    // The check a list file passes at start: it accepts only lists of lower-case words with one of a
    // length the board patterns take.
    std::string problem;
    if (WordLists::checkWords(text, problem)) {
        bool usable = false;
        for (const auto& [length, lines] : linesByLength) {
            usable = usable || (length >= WordLists::kShortestWord && length <= WordLists::kLongestWord);
            for (const std::string& line : lines)
                FuzzEnvironment::require(!line.empty() &&
                                             line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") ==
                                                 std::string::npos,
                                         "an accepted list holds lower-case words only");
        }
        FuzzEnvironment::require(usable, "an accepted list has a word the board can use");
    } else {
        FuzzEnvironment::require(!problem.empty(), "a refused list says why");
    }
    return 0;
}
