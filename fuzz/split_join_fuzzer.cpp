// SavedGameText::split and join: the first byte is the delimiter, the rest the text. Splitting keeps every
// byte but the delimiters; keeping the empty last piece, joining the pieces gives the text back, and
// dropping it, the text less the one delimiter that ended it.
#include "rules/SavedGameText.h"
#include "state/SaveData.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char delimiter = static_cast<char>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t delimiters = 0;
    for (char c : text)
        delimiters += c == delimiter ? 1 : 0;

    const std::vector<std::string> all =
        SavedGameText::split(text, delimiter, SavedGameText::EmptyLastPiece::Kept);
    FuzzEnvironment::require(all.size() == delimiters + 1,
                             "one piece per delimiter, plus the one after the last");
    FuzzEnvironment::require(SavedGameText::join(all, delimiter) == text, "join(split(text)) is the text");

    const std::vector<std::string> pieces =
        SavedGameText::split(text, delimiter, SavedGameText::EmptyLastPiece::Dropped);
    const bool endsInPiece = !text.empty() && text.back() != delimiter;
    FuzzEnvironment::require(pieces.size() == delimiters + (endsInPiece ? 1 : 0),
                             "one piece per delimiter, plus a non-empty one after the last");
    for (const std::string& piece : pieces)
        FuzzEnvironment::require(piece.find(delimiter) == std::string::npos, "no piece holds the delimiter");
    std::string expected = text;
    if (!expected.empty() && expected.back() == delimiter)
        expected.pop_back();
    FuzzEnvironment::require(
        SavedGameText::join(pieces, delimiter) == expected,
        "join(split(text)) without its empty last piece is the text less its final delimiter");
    return 0;
}
