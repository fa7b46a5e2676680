/*
 * Converts puzzle progress and custom boards to and from delimited text, with split and join
 * applied once per nesting level and no state kept between calls. Boards are read in two ways:
 * decodeCustomBoard accepts almost anything and fills gaps with defaults, while isValidCustomBoard
 * refuses every departure from the format. A caller that needs a playable board therefore
 * validates the text first and decodes it second.
 */
#include "rules/SavedGameText.h"

#include "rules/BoardSize.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <set>
#include <utility>

namespace {

// A board coordinate as the board string writes it: plain decimal digits, nothing else.
std::optional<int> parseCoordinate(std::string_view field) {
    // Four digits cap the value at 9999, so the sum below cannot overflow. Signs and blanks are
    // refused, but leading zeros pass: "007" reads as 7.
    if (field.empty() || field.size() > 4)
        return std::nullopt;
    int number = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The side of the square board that `letters` letters fill; none for a total that fills none. Custom
// boards are square.
std::optional<int> squareSideForLetterCount(std::size_t letters) {
    const std::optional<BoardSize> size = BoardSize::forLetterCount(letters);
    // Oblong boards are refused, so one number can serve as both width and height.
    if (size && size->isSquare())
        return size->columns;
    return std::nullopt;
}

} // namespace

int SavedGameText::leadingInteger(const std::string& text) {
    std::size_t i = 0;
    // The cast matters: std::isspace and std::isdigit are undefined for negative values, which a
    // plain char may hold.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Capping after each digit keeps the next multiplication within long long, however long
        // the text. The cap is one above INT_MAX so that the lowest int can be reached:
        // "-2147483649" stops at 2147483648 and gives -2147483648.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    long long number = negative ? -magnitude : magnitude;
    // Only a positive number can still be too large here, by exactly one.
    if (number > INT_MAX)
        return INT_MAX;
    return static_cast<int>(number);
}

std::vector<std::string> SavedGameText::split(std::string_view text, char delimiter, EmptyLastPiece last) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(delimiter); end != std::string_view::npos;
         end = text.find(delimiter, start)) {
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // For "a,b," start is now 4, the length of the text, so the last piece is empty and `last`
    // decides. start never exceeds the length, so substr cannot throw.
    if (start < text.size() || last == EmptyLastPiece::Kept)
        pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string SavedGameText::join(const std::vector<std::string>& parts, char delimiter) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += delimiter;
        text += parts[i];
    }
    return text;
}

std::string SavedGameText::freshProgress(const std::vector<std::string>& words) {
    std::vector<std::string> groups;
    groups.reserve(words.size());
    // Words of three and two letters give "000,00".
    for (const std::string& word : words)
        groups.push_back(std::string(word.size(), '0'));
    return join(groups, ',');
}

bool SavedGameText::progressFitsPuzzle(const std::string& progress, const std::vector<std::string>& words) {
    if (words.empty())
        return false;
    // Keeping the last piece makes a trailing comma count as a group: "000," has two and does not
    // fit a puzzle of one word.
    const std::vector<std::string> groups = split(progress, ',', EmptyLastPiece::Kept);
    if (groups.size() != words.size())
        return false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].size() != words[i].size())
            return false;
        if (groups[i].find_first_not_of("012") != std::string::npos)
            return false;
    }
    return true;
}

std::optional<std::string> SavedGameText::encodeCustomBoard(const std::vector<std::string>& words,
                                                            const std::vector<std::vector<BoardCell>>& paths,
                                                            bool easy, std::string& problem) {
    // Has to precede the loop, which indexes paths by word. `problem` is written only on failure.
    if (words.size() != paths.size()) {
        problem = std::to_string(words.size()) + " words but " + std::to_string(paths.size()) + " paths";
        return std::nullopt;
    }
    std::vector<std::string> wordParts;
    wordParts.reserve(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
        // Makes paths[k][m] valid for every letter of the word. Coordinates and letters are
        // written as given; isValidCustomBoard is what checks them.
        if (paths[k].size() != words[k].size()) {
            problem = "the path of \"" + words[k] + "\" has " + std::to_string(paths[k].size()) + " points";
            return std::nullopt;
        }
        std::vector<std::string> letterParts;
        letterParts.reserve(words[k].size());
        for (std::size_t m = 0; m < words[k].size(); ++m)
            letterParts.push_back(std::to_string(paths[k][m].x) + "," + std::to_string(paths[k][m].y) + "," +
                                  words[k][m]);
        wordParts.push_back(join(letterParts, '|'));
    }
    return join(wordParts, '#') + "@" + (easy ? "1" : "0");
}

SavedGameText::CustomBoard SavedGameText::decodeCustomBoard(const std::string& board) {
    CustomBoard decoded;
    std::size_t letterCount = 0;
    const std::vector<std::string> boardAndFlag = split(board, '@', EmptyLastPiece::Dropped);
    // An empty text splits into no pieces at all, so the first one cannot be taken for granted.
    const std::string tiles = boardAndFlag.empty() ? std::string() : boardAndFlag[0];
    for (const std::string& wordPart : split(tiles, '#', EmptyLastPiece::Dropped)) {
        std::string word;
        std::vector<BoardCell> path;
        for (const std::string& letterPart : split(wordPart, '|', EmptyLastPiece::Dropped)) {
            const std::vector<std::string> fields = split(letterPart, ',', EmptyLastPiece::Dropped);
            // "2" alone gives tile (2, 0) and adds no letter.
            const int x = fields.size() > 0 ? leadingInteger(fields[0]) : 0;
            const int y = fields.size() > 1 ? leadingInteger(fields[1]) : 0;
            path.push_back(BoardCell(x, y));
            // The whole field is appended, so "0,3,CA" adds two letters for one tile and the word
            // outgrows its path.
            if (fields.size() > 2)
                word += fields[2];
            ++letterCount;
        }
        decoded.paths.push_back(std::move(path));
        decoded.words.push_back(std::move(word));
    }
    // Counts letter parts, not characters of the words, so the side follows from the number of
    // tiles.
    decoded.side = squareSideForLetterCount(letterCount);
    // A text ending in "@" has no second piece and leaves the flag unset; any flag other than "1"
    // reads as false.
    if (boardAndFlag.size() > 1)
        decoded.easy = boardAndFlag[1] == "1";
    return decoded;
}

bool SavedGameText::isValidCustomBoard(const std::string& board) {
    // Keeping the last piece exposes a bare "@" at the end as an empty flag, which is refused
    // below. A text without "@" gives one piece and may still pass, and piece 0 exists even for an
    // empty text.
    const std::vector<std::string> boardAndFlag = split(board, '@', EmptyLastPiece::Kept);
    if (boardAndFlag.size() > 2)
        return false;
    if (boardAndFlag.size() == 2 && boardAndFlag[1] != "0" && boardAndFlag[1] != "1")
        return false;

    std::vector<BoardCell> tiles;
    for (const std::string& wordPart : split(boardAndFlag[0], '#', EmptyLastPiece::Kept)) {
        if (wordPart.empty())
            return false;
        for (const std::string& letterPart : split(wordPart, '|', EmptyLastPiece::Kept)) {
            const std::vector<std::string> fields = split(letterPart, ',', EmptyLastPiece::Kept);
            // The order of the tests matters: the field count guards fields[2], and its length
            // guards the character read.
            if (fields.size() != 3 || fields[2].size() != 1 || fields[2][0] < 'A' || fields[2][0] > 'Z')
                return false;
            const std::optional<int> x = parseCoordinate(fields[0]);
            const std::optional<int> y = parseCoordinate(fields[1]);
            if (!x || !y)
                return false;
            tiles.push_back(BoardCell(*x, *y));
        }
    }

    // The side is known only once every tile has been counted, so bounds need a second pass.
    const std::optional<int> side = squareSideForLetterCount(tiles.size());
    if (!side)
        return false;
    std::set<std::pair<int, int>> seen;
    for (const BoardCell& tile : tiles) {
        // Lower bounds need no test, because parseCoordinate accepts no minus sign.
        if (tile.x >= *side || tile.y >= *side)
            return false;
        // insert reports false for a pair already present. Nine different tiles inside a side of 3
        // must fill the square, so no search for gaps follows.
        if (!seen.insert({tile.x, tile.y}).second)
            return false;
    }
    return true;
}
