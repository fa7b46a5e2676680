#pragma once

#include "rules/BoardCell.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text forms of saved games, byte for byte as every earlier build wrote them:
//  - progress string (see PuzzleProgress): per word one character per letter, "0" hidden, "1" revealed by
//    a hint, "2" found; groups joined by ",", e.g. "000,2222,0000,00100";
//  - board string of a custom board: per word its letters as "x,y,L" joined by "|", words joined by "#",
//    then "@" and the difficulty flag ("1" easy, "0" hard), e.g. "0,3,C|1,3,A|2,3,T#...@1".
class SavedGameText {
public:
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

    // Reads text the way stored numbers are read: leading blanks, one optional sign, then digits up to
    // the first non-digit. Text without a leading digit gives 0; values beyond int are clamped.
    static int leadingInteger(const std::string& text);

    // The progress string of a puzzle of `words` with nothing found or revealed: a group of "0"s a word.
    static std::string freshProgress(const std::vector<std::string>& words);
    // True when `progress` has one group per word, each exactly as long as its word and made only of
    // "0", "1" and "2".
    static bool progressFitsPuzzle(const std::string& progress, const std::vector<std::string>& words);

    // The board string of a custom board; none (with the reason in `problem`) for words and paths of
    // different lengths.
    static std::optional<std::string> encodeCustomBoard(const std::vector<std::string>& words,
                                                        const std::vector<std::vector<BoardCell>>& paths,
                                                        bool easy, std::string& problem);

    // A board string read back. A text that does not parse gives what it can (missing numbers read 0,
    // missing letters are empty): check it with isValidCustomBoard() first.
    struct CustomBoard {
        std::vector<std::string> words;
        std::vector<std::vector<BoardCell>> paths;
        // The side of the square its letters fill (3 to 6); none for a letter total that fills none.
        std::optional<int> side;
        // The difficulty flag; none when the text has no "@" part.
        std::optional<bool> easy;
    };
    static CustomBoard decodeCustomBoard(const std::string& board);

    // True when `board` is a board string of a square board of 9, 16, 25 or 36 letters: every letter
    // part has exactly the fields x, y (decimal) and one letter from A to Z (the tiles and the hint panel
    // draw no other), every tile lies inside the board and holds one letter, and the difficulty flag, if
    // present, is "0" or "1".
    static bool isValidCustomBoard(const std::string& board);
};
