// Constants::explode and implode: the first byte is the delimiter, the rest the text. Splitting keeps
// every byte but the delimiters, and joining the pieces gives the text back, less the one trailing
// delimiter that explode drops.
#include "state/Constants.h"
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

    const std::vector<std::string> pieces = Constants::explode(text, std::string(1, delimiter));
    std::size_t delimiters = 0;
    for (char c : text)
        delimiters += c == delimiter ? 1 : 0;
    const bool endsInPiece = !text.empty() && text.back() != delimiter;
    FuzzEnvironment::require(pieces.size() == delimiters + (endsInPiece ? 1 : 0),
                             "one piece per delimiter, plus the text after the last one");
    for (const std::string& piece : pieces)
        FuzzEnvironment::require(piece.find(delimiter) == std::string::npos, "no piece holds the delimiter");

    std::string expected = text;
    if (!expected.empty() && expected.back() == delimiter)
        expected.pop_back();
    FuzzEnvironment::require(Constants::implode(pieces, std::string(1, delimiter)) == expected,
                             "implode(explode(text)) is the text");
    return 0;
}
