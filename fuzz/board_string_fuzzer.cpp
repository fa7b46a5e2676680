// The custom board string as it comes back from the store: SavedGameText::isValidCustomBoard decides
// whether a saved board is resumed, getCustomBoardData reads it. Reading any text must be safe; a text
// the check accepts must give a whole square board with every tile inside it exactly once, and must
// come back the same after being written again with setCustomBoardData.
#include "rules/SavedGameText.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Board {
    std::vector<std::string> words;
    std::vector<std::vector<BoardCell>> paths;
    CustomGameVariable options;
};

// Stores `text` as the saved board and reads it back the way a resumed game does.
Board readBack(SaveData& saveData, const std::string& text) {
    saveData.savedCustomBoard.asString(text);
    // A size the game never uses, to see what the reader sets.
    PlaySession::current().customOptions = CustomGameVariable(7, 7, true);
    Board board;
    board.words = {"UNTOUCHED"};
    saveData.getCustomBoardData(board.words, board.paths, PlaySession::current().customOptions);
    board.options = PlaySession::current().customOptions;
    return board;
}

bool samePoints(const std::vector<std::vector<BoardCell>>& a, const std::vector<std::vector<BoardCell>>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].size() != b[k].size())
            return false;
        for (std::size_t m = 0; m < a[k].size(); ++m)
            if (a[k][m].x != b[k][m].x || a[k][m].y != b[k][m].y)
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SaveData& saveData = *SaveData::getInstance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool valid = SavedGameText::isValidCustomBoard(text);
    const Board board = readBack(saveData, text);
    if (!valid)
        return 0;

    const int side = board.options.columns;
    FuzzEnvironment::require(side >= 3 && side <= 6 && board.options.rows == side,
                             "an accepted board is square, 3 to 6 tiles a side");
    FuzzEnvironment::require(board.words.size() == board.paths.size() && !board.words.empty(),
                             "one path per word");
    std::set<std::pair<int, int>> tiles;
    for (std::size_t k = 0; k < board.words.size(); ++k) {
        FuzzEnvironment::require(board.words[k].size() == board.paths[k].size(), "one tile per letter");
        for (const BoardCell& tile : board.paths[k]) {
            FuzzEnvironment::require(tile.x >= 0 && tile.x < side && tile.y >= 0 && tile.y < side,
                                     "every tile lies on the board");
            FuzzEnvironment::require(tiles.insert({tile.x, tile.y}).second, "no tile is used twice");
        }
    }
    FuzzEnvironment::require(tiles.size() == static_cast<std::size_t>(side * side), "every tile is used");
    const std::size_t at = text.find('@');
    FuzzEnvironment::require(board.options.easy == (at != std::string::npos && text.substr(at + 1) == "1"),
                             "the difficulty is the flag after \"@\", hard without one");

    // Written again as a new board would be, and read back: the same board.
    saveData.setCustomBoardData(board.words, board.paths, PlaySession::current().customOptions.easy);
    const std::string written = saveData.savedCustomBoard.asString();
    FuzzEnvironment::require(SavedGameText::isValidCustomBoard(written), "a written board passes the check");
    const Board again = readBack(saveData, written);
    FuzzEnvironment::require(again.words == board.words && samePoints(again.paths, board.paths) &&
                                 again.options.columns == side && again.options.easy == board.options.easy,
                             "reading a written board gives the same board");
    return 0;
}
