#include "state/Constants.h"

#include "state/BoardSize.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StoreBatch.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace {

const char* const installedKey = "INSTALLED";

// A board coordinate as the board string writes it: plain decimal digits, nothing else.
std::optional<int> parseCoordinate(std::string_view field) {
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

// The side of the square board that `letters` letters fill; 0 for a total that fills none. Custom
// boards are square.
int squareSideForLetterCount(std::size_t letters) {
    const std::optional<BoardSize> size = BoardSize::forLetterCount(letters);
    return size && size->isSquare() ? size->columns : 0;
}

} // namespace

Constants* Constants::getInstance() {
    static Constants* instance = new Constants();
    return instance;
}

Constants::Constants() {
    if (!engine::KeyValueStore::instance().getBool(installedKey, false))
        writeFirstRunDefaults();
}

void Constants::writeFirstRunDefaults() {
    engine::StoreBatch batch;
    currentLevelIndex.asInt(0);
    currentHintCount.asInt(25);
    currentXpCount.asInt(0);
    savedLevelGame.setEmpty();
    savedCustomGame.setEmpty();
    savedCustomBoard.setEmpty();
    soundOnOff.asTrue();
    inviteFb.asFalse();
    shareFb.asFalse();
    showHelp.asTrue();
    rateUs.asFalse();
    // Marked with the defaults, in the same store write: a launch cut short before it writes them all
    // again next time.
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBool(installedKey, true);
    store.flush();
}

void Constants::setHintWordData(const std::vector<std::string>& words, StoredValue* target) {
    std::vector<std::string> groups;
    groups.reserve(words.size());
    for (const std::string& word : words)
        groups.push_back(std::string(word.size(), '0'));
    target->asString(join(groups, ','));
}

void Constants::addHintWordData(const std::vector<std::string>& words, StoredValue* target,
                                const std::string& word) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == word) {
            markWordFound(words, target, i);
            return;
        }
    }
    // An unknown word leaves the groups as they are.
    target->asString(join(split(target->asString(), ',', EmptyLastPiece::Dropped), ','));
}

void Constants::markWordFound(const std::vector<std::string>& words, StoredValue* target, std::size_t index) {
    std::vector<std::string> groups = split(target->asString(), ',', EmptyLastPiece::Dropped);
    if (index < words.size() && index < groups.size())
        groups[index] = std::string(words[index].size(), '2');
    else
        engine::Log::warning("Saved progress " + target->key() + " has no group for word " +
                             std::to_string(index) + "; left unchanged");
    target->asString(join(groups, ','));
}

void Constants::addHintWordData(const std::vector<std::string>& /*words*/, StoredValue* target,
                                BoardCell letter) {
    std::vector<std::string> groups = split(target->asString(), ',', EmptyLastPiece::Dropped);
    if (letter.x >= 0 && static_cast<std::size_t>(letter.x) < groups.size() && letter.y >= 0 &&
        static_cast<std::size_t>(letter.y) < groups[letter.x].size())
        groups[letter.x][letter.y] = '1';
    else
        engine::Log::warning("Saved progress " + target->key() + " has no letter " +
                             std::to_string(letter.y) + " in word " + std::to_string(letter.x) +
                             "; left unchanged");
    target->asString(join(groups, ','));
}

void Constants::setCustomBoardData(const std::vector<std::string>& words,
                                   const std::vector<std::vector<BoardCell>>& coords) {
    if (words.size() != coords.size()) {
        engine::Log::error("Custom board not saved: " + std::to_string(words.size()) + " words but " +
                           std::to_string(coords.size()) + " paths");
        return;
    }
    std::vector<std::string> wordParts;
    wordParts.reserve(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (coords[k].size() != words[k].size()) {
            engine::Log::error("Custom board not saved: the path of \"" + words[k] + "\" has " +
                               std::to_string(coords[k].size()) + " points");
            return;
        }
        std::vector<std::string> letterParts;
        letterParts.reserve(words[k].size());
        for (std::size_t m = 0; m < words[k].size(); ++m)
            letterParts.push_back(std::to_string(coords[k][m].x) + "," + std::to_string(coords[k][m].y) +
                                  "," + words[k][m]);
        wordParts.push_back(join(letterParts, '|'));
    }
    savedCustomBoard.asString(join(wordParts, '#') + "@" + (customGameVariable.easy ? "1" : "0"));
}

void Constants::getCustomBoardData(std::vector<std::string>& words,
                                   std::vector<std::vector<BoardCell>>& coords) {
    if (savedCustomBoard.isEmpty())
        return;
    std::string stored = savedCustomBoard.asString();
    words.clear();
    coords.clear();
    std::size_t letterCount = 0;

    const std::vector<std::string> boardAndFlag = split(stored, '@', EmptyLastPiece::Dropped);
    std::string board = boardAndFlag.empty() ? std::string() : boardAndFlag[0];
    for (const std::string& wordPart : split(board, '#', EmptyLastPiece::Dropped)) {
        std::string word;
        std::vector<BoardCell> path;
        for (const std::string& letterPart : split(wordPart, '|', EmptyLastPiece::Dropped)) {
            const std::vector<std::string> fields = split(letterPart, ',', EmptyLastPiece::Dropped);
            int x = fields.size() > 0 ? StoredValue::leadingInteger(fields[0]) : 0;
            int y = fields.size() > 1 ? StoredValue::leadingInteger(fields[1]) : 0;
            path.push_back(BoardCell(x, y));
            if (fields.size() > 2)
                word += fields[2];
            ++letterCount;
        }
        coords.push_back(std::move(path));
        words.push_back(std::move(word));
    }

    int side = squareSideForLetterCount(letterCount);
    if (side > 0)
        customGameVariable = CustomGameVariable(side, side, false);
    if (boardAndFlag.size() > 1)
        customGameVariable.easy = boardAndFlag[1] == "1";
}

std::vector<std::string> Constants::split(std::string_view text, char delimiter, EmptyLastPiece last) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(delimiter); end != std::string_view::npos;
         end = text.find(delimiter, start)) {
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size() || last == EmptyLastPiece::Kept)
        pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string Constants::join(const std::vector<std::string>& parts, char delimiter) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += delimiter;
        text += parts[i];
    }
    return text;
}

bool Constants::progressFitsPuzzle(const std::string& progress, const std::vector<std::string>& words) {
    if (words.empty())
        return false;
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

bool Constants::isValidCustomBoard(const std::string& board) {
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
            if (fields.size() != 3 || fields[2].size() != 1)
                return false;
            std::optional<int> x = parseCoordinate(fields[0]);
            std::optional<int> y = parseCoordinate(fields[1]);
            if (!x || !y)
                return false;
            tiles.push_back(BoardCell(*x, *y));
        }
    }

    int side = squareSideForLetterCount(tiles.size());
    if (side == 0)
        return false;
    std::set<std::pair<int, int>> seen;
    for (const BoardCell& tile : tiles) {
        if (tile.x >= side || tile.y >= side)
            return false;
        if (!seen.insert({tile.x, tile.y}).second)
            return false;
    }
    return true;
}
