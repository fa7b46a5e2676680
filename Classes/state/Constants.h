#pragma once

#include "state/BoardCell.h"
#include "state/CustomGameVariable.h"
#include "state/StoredValue.h"

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The game-wide state: fixed numbers, the choices made at launch, the touch gate, the current custom
// board's options and every stored value. Members are public; other classes read and write them.
//
// Also the text encodings of saved games:
//  - progress string: per word one character per letter ("0" hidden, "1" revealed by a hint, "2" found),
//    groups joined by ",", e.g. "000,2222,0000,00100";
//  - board string: per word its letters as "x,y,L" joined by "|", words joined by "#", then "@" and the
//    difficulty flag ("1" easy, "0" hard), e.g. "0,3,C|1,3,A|2,3,T#...@1".
class Constants {
public:
    // The one instance; created on first use (writing the first-run defaults) and never destroyed.
    static Constants* getInstance();

    // Reads the store as it is now and, when it has never been set up ("INSTALLED" missing or false),
    // writes the first-run defaults. The game uses getInstance(); tests make their own to model a launch.
    Constants();
    Constants(const Constants&) = delete;
    Constants& operator=(const Constants&) = delete;

    std::int32_t levelCount = 170;
    // "SD", "HD" or "HDR": pictures load from "res/" + resourceFolder + "/".
    std::string resourceFolder;
    // 0 = level play, 1 = custom board.
    std::int32_t gameMode = 0;
    // While false, the scenes and panels decline new touches.
    bool inputEnabled = true;
    CustomGameVariable customGameVariable;

    // Read within what the game can use: 0 to levelCount levels solved, no count below 0.
    StoredValue currentLevelIndex{"CURRENT_LEVEL_INDEX", 0, levelCount};
    StoredValue currentHintCount{"CURRENT_HINT_COUNT", 0, INT_MAX};
    StoredValue currentXpCount{"CURRENT_XP_COUNT", 0, INT_MAX};
    StoredValue savedLevelGame{"SAVED_LEVEL_GAME"};
    StoredValue savedCustomGame{"SAVED_CUSTOM_GAME"};
    StoredValue savedCustomBoard{"SAVED_CUSTOM_BOARD"};
    StoredValue soundOnOff{"SOUND_ON_OFF"};
    StoredValue inviteFb{"INVITE_FB"};
    StoredValue shareFb{"SHARE_FB"};
    StoredValue showHelp{"SHOW_HELP"};
    StoredValue rateUs{"RATE_US"};

    // --- saved games ---

    // Stores the progress string of a freshly dealt puzzle: one group of "0"s per word.
    void setHintWordData(const std::vector<std::string>& words, StoredValue* target);
    // Marks the first word equal to `word` as found (its group becomes all "2"). Unknown words leave
    // the progress unchanged.
    void addHintWordData(const std::vector<std::string>& words, StoredValue* target, const std::string& word);
    // Marks word `index` as found: the copy the player traced, where a board holds one word twice.
    void markWordFound(const std::vector<std::string>& words, StoredValue* target, std::size_t index);
    // Marks letter `letter.y` of word `letter.x` as revealed by a hint ("1"). A point outside the stored
    // progress leaves it unchanged (and is logged).
    void addHintWordData(const std::vector<std::string>& words, StoredValue* target, BoardCell letter);
    // Stores the board string of a new custom board under "SAVED_CUSTOM_BOARD", with the difficulty of
    // customGameVariable. Refuses (logged) words and paths of different lengths.
    void setCustomBoardData(const std::vector<std::string>& words,
                            const std::vector<std::vector<BoardCell>>& coords);
    // Reads "SAVED_CUSTOM_BOARD" into `words` and `coords` and sets customGameVariable from its size and
    // flag. Does nothing when no board is saved. Check the text with isValidCustomBoard() first: a text
    // that does not parse fills in what it can (missing numbers read 0, missing letters are empty).
    void getCustomBoardData(std::vector<std::string>& words, std::vector<std::vector<BoardCell>>& coords);

    // What split() does with the last piece when it is empty: the one after a delimiter that ends the
    // text, or the one piece of an empty text.
    enum class EmptyLastPiece { Kept, Dropped };
    // Splits `text` at every `delimiter`. Empty pieces are kept ("a,,b" -> a | "" | b, ",a" -> "" | a),
    // and an empty last piece as `last` says: "a,b," -> a | b | "" or a | b, "" -> "" or nothing. The
    // readers of saved games drop it, as they always have, so every stored text reads as it did; the
    // checks keep it, to see a text as it is.
    static std::vector<std::string> split(std::string_view text, char delimiter, EmptyLastPiece last);
    // `parts` with `delimiter` between neighbours: split(join(parts), EmptyLastPiece::Kept) == parts
    // for any parts but one empty one.
    static std::string join(const std::vector<std::string>& parts, char delimiter);

    // --- checks for stored texts, so a save that does not fit is dropped instead of misread ---

    // True when `progress` has one group per word, each exactly as long as its word and made only of
    // "0", "1" and "2".
    static bool progressFitsPuzzle(const std::string& progress, const std::vector<std::string>& words);
    // True when `board` is a board string of a square board of 9, 16, 25 or 36 letters: every letter
    // part has exactly the fields x, y (decimal) and one letter, every tile lies inside the board and
    // holds one letter, and the difficulty flag, if present, is "0" or "1".
    static bool isValidCustomBoard(const std::string& board);

private:
    void writeFirstRunDefaults();
};
