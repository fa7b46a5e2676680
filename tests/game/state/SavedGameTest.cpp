/*
 * Checks the texts in which games are saved: a custom board with its words and paths, and a
 * level's progress with one digit per letter. setCustomBoardData writes a board from the lists;
 * getCustomBoardData fills the caller's lists from it and updates the options it is handed. Those
 * options live in the current play session, so tests that check them set them first. The
 * splitting, joining and validating functions work on plain strings and are tested without a
 * store.
 */
#include "state/SaveData.h"

#include "rules/SavedGameText.h"
#include "state/PlaySession.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::vector<BoardCell>>;

// The made-up 4 x 4 easy board: CAT along the top row, DOGS, FISH and BIRDS winding below.
const std::vector<std::string> exampleWords = {"CAT", "DOGS", "FISH", "BIRDS"};
// One path per word and one cell per letter, as column and row, with row 3 at the top. The lengths
// 3 + 4 + 4 + 5 make 16, so each cell of the 4 x 4 board is used once.
const Paths examplePaths = {
    {{0, 3}, {1, 3}, {2, 3}},
    {{3, 3}, {3, 2}, {2, 2}, {1, 2}},
    {{0, 2}, {0, 1}, {0, 0}, {1, 0}},
    {{1, 1}, {2, 1}, {3, 1}, {3, 0}, {2, 0}},
};
// A letter is "column,row,letter"; "|" parts the letters of a word and "#" the words. After "@"
// comes the difficulty, 1 for easy and 0 for hard.
const std::string exampleBoard =
    "0,3,C|1,3,A|2,3,T#3,3,D|3,2,O|2,2,G|1,2,S#0,2,F|0,1,I|0,0,S|1,0,H#1,1,B|2,1,I|3,1,R|3,0,D|2,0,S@1";

class SavedGameTest : public testing::Test {
protected:
    // Must stay declared before saveData: members are built in this order, and SaveData writes its
    // defaults to the store as it is constructed.
    tilecrest_test::TestEnvironment environment;
    SaveData saveData;
};

TEST_F(SavedGameTest, ExampleBoardIsWrittenByteForByte) {
    PlaySession::current().customOptions = CustomGameVariable(4, 4, true);
    saveData.setCustomBoardData(exampleWords, examplePaths, PlaySession::current().customOptions.easy);
    EXPECT_EQ(saveData.savedCustomBoard.asString(), exampleBoard);

    PlaySession::current().customOptions.easy = false;
    saveData.setCustomBoardData(exampleWords, examplePaths, PlaySession::current().customOptions.easy);
    EXPECT_EQ(saveData.savedCustomBoard.asString().back(), '0');
}

TEST_F(SavedGameTest, ExampleBoardReadsBackItsWordsPathsAndOptions) {
    // The options and both lists start with other contents, so the checks also show that reading
    // replaces old entries instead of adding to them.
    PlaySession::current().customOptions = CustomGameVariable(6, 6, false);
    saveData.savedCustomBoard.asString(exampleBoard);
    std::vector<std::string> words = {"OLD"};
    Paths paths = {{{9, 9}}};
    saveData.getCustomBoardData(words, paths, PlaySession::current().customOptions);
    EXPECT_EQ(words, exampleWords);
    EXPECT_EQ(paths, examplePaths);
    EXPECT_EQ(PlaySession::current().customOptions, CustomGameVariable(4, 4, true));
}

TEST_F(SavedGameTest, ReadingABoardSetsTheOptionsFromItsSizeAndFlag) {
    struct Case {
        const char* name;
        std::string board;
        CustomGameVariable expected;
    };
    // Cuts off "@1" and leaves the 16 letters without a flag.
    const std::string sixteenLetters = exampleBoard.substr(0, exampleBoard.find('@'));
    const std::string twentyLetters = sixteenLetters + "#4,0,A|4,1,B|4,2,C|4,3,D";
    // The side is the square root of the letter count: 16 gives 4, nine gives 3. A square board
    // without a flag turns hard, while 20 letters leave the size at 5 x 5 and only a flag can
    // change the difficulty.
    const Case cases[] = {
        {"no flag: the size sets hard", sixteenLetters, {4, 4, false}},
        {"hard flag", sixteenLetters + "@0", {4, 4, false}},
        {"20 letters is no square: only the flag applies", twentyLetters + "@0", {5, 5, false}},
        {"20 letters without a flag: unchanged", twentyLetters, {5, 5, true}},
        {"nine letters", "0,0,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I@1", {3, 3, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case; no square board here expects 5 x 5, so a size left unchanged
        // would show.
        PlaySession::current().customOptions = CustomGameVariable(5, 5, true);
        saveData.savedCustomBoard.asString(c.board);
        std::vector<std::string> words;
        Paths paths;
        saveData.getCustomBoardData(words, paths, PlaySession::current().customOptions);
        EXPECT_EQ(PlaySession::current().customOptions, c.expected);
    }
}

TEST_F(SavedGameTest, NoSavedBoardLeavesTheListsAlone) {
    // The empty state returns before the lists are touched, so a caller that passes filled lists
    // gets its old contents back.
    saveData.savedCustomBoard.setEmpty();
    std::vector<std::string> words = {"KEEP"};
    Paths paths = {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    saveData.getCustomBoardData(words, paths, PlaySession::current().customOptions);
    EXPECT_EQ(words, std::vector<std::string>{"KEEP"});
    EXPECT_EQ(paths.size(), 1u);
}

TEST_F(SavedGameTest, MalformedBoardTextIsReadWithoutReadingPastIt) {
    // The empty piece after "#" is dropped, which leaves one word of three letters. "1" has no row
    // and reads as 1,0; "2,x" has a row that is no number and reads as 2,0; ",," reads as 0,0.
    // None of them holds a letter, so the word is empty though its path has three cells.
    saveData.savedCustomBoard.asString("1|2,x|,,#@");
    std::vector<std::string> words;
    Paths paths;
    saveData.getCustomBoardData(words, paths, PlaySession::current().customOptions);
    EXPECT_EQ(words, std::vector<std::string>{""});
    EXPECT_EQ(paths, (Paths{{{1, 0}, {2, 0}, {0, 0}}}));
}

TEST_F(SavedGameTest, BoardWithMismatchedPathIsNotSaved) {
    saveData.savedCustomBoard.setEmpty();
    // Three letters but two cells: the write is refused as a whole and the store keeps its empty
    // state.
    saveData.setCustomBoardData({"CAT"}, {{{0, 0}, {1, 0}}}, PlaySession::current().customOptions.easy);
    EXPECT_TRUE(saveData.savedCustomBoard.isEmpty());
}

// A board string read back gives the words, paths and difficulty it was written from, and written
// again the same bytes. An empty word is kept except when it is the last: the empty piece before "@"
// is dropped, so such a board reads back, and is written again, one word short (none is ever saved:
// every word has letters).
TEST_F(SavedGameTest, BoardStringsRoundTripByteForByte) {
    // wordsRead and rewritten are separate from words and board because a board whose last word is
    // empty does not come back as it was written.
    struct Case {
        const char* name;
        std::vector<std::string> words;
        Paths paths;
        bool easy;
        std::string board;
        std::vector<std::string> wordsRead;
        std::string rewritten;
    };
    // An empty word puts nothing between its separators, so CAT, an empty word and DOG give "##"
    // in the middle, and an empty first word makes the text begin with "#". Without words only the
    // flag remains.
    const Case cases[] = {
        {"the example, easy", exampleWords, examplePaths, true, exampleBoard, exampleWords, exampleBoard},
        {"nine letters, hard",
         {"ABC", "DEFGHI"},
         {{{0, 0}, {1, 0}, {2, 0}}, {{2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
         false,
         "0,0,A|1,0,B|2,0,C#2,1,D|1,1,E|0,1,F|0,2,G|1,2,H|2,2,I@0",
         {"ABC", "DEFGHI"},
         "0,0,A|1,0,B|2,0,C#2,1,D|1,1,E|0,1,F|0,2,G|1,2,H|2,2,I@0"},
        {"an empty first word",
         {"", "CAT"},
         {{}, {{0, 0}, {1, 0}, {2, 0}}},
         true,
         "#0,0,C|1,0,A|2,0,T@1",
         {"", "CAT"},
         "#0,0,C|1,0,A|2,0,T@1"},
        {"an empty word inside",
         {"CAT", "", "DOG"},
         {{{0, 0}, {1, 0}, {2, 0}}, {}, {{0, 1}, {1, 1}, {2, 1}}},
         true,
         "0,0,C|1,0,A|2,0,T##0,1,D|1,1,O|2,1,G@1",
         {"CAT", "", "DOG"},
         "0,0,C|1,0,A|2,0,T##0,1,D|1,1,O|2,1,G@1"},
        {"an empty last word is dropped",
         {"CAT", ""},
         {{{0, 0}, {1, 0}, {2, 0}}, {}},
         false,
         "0,0,C|1,0,A|2,0,T#@0",
         {"CAT"},
         "0,0,C|1,0,A|2,0,T@0"},
        {"no words", {}, {}, true, "@1", {}, "@1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySession::current().customOptions = CustomGameVariable(4, 4, c.easy);
        saveData.setCustomBoardData(c.words, c.paths, PlaySession::current().customOptions.easy);
        EXPECT_EQ(saveData.savedCustomBoard.asString(), c.board);

        // The opposite difficulty is set before reading, so the value checked below must come from
        // the text.
        PlaySession::current().customOptions = CustomGameVariable(4, 4, !c.easy);
        std::vector<std::string> words;
        Paths paths;
        saveData.getCustomBoardData(words, paths, PlaySession::current().customOptions);
        EXPECT_EQ(words, c.wordsRead);
        // A dropped last word takes its path with it, so only as many of the written paths are
        // compared as words were read.
        EXPECT_EQ(paths, Paths(c.paths.begin(), c.paths.begin() + static_cast<std::ptrdiff_t>(words.size())));
        EXPECT_EQ(PlaySession::current().customOptions.easy, c.easy);

        saveData.setCustomBoardData(words, paths, PlaySession::current().customOptions.easy);
        EXPECT_EQ(saveData.savedCustomBoard.asString(), c.rewritten);
    }
}

// A text with n delimiters has n + 1 pieces when the last is kept. Dropping removes one piece at
// most, and only an empty one at the end: "," gives two empty pieces or one, and an empty text
// gives one or none.
TEST(SplitTest, SplitsOnOneCharacterKeepingOrDroppingAnEmptyLastPiece) {
    using Pieces = std::vector<std::string>;
    struct Case {
        std::string text;
        char delimiter;
        Pieces kept;
        Pieces dropped;
    };
    const Case cases[] = {
        {"a,,b", ',', {"a", "", "b"}, {"a", "", "b"}},
        {",a", ',', {"", "a"}, {"", "a"}},
        {"a,b,", ',', {"a", "b", ""}, {"a", "b"}},
        {",", ',', {"", ""}, {""}},
        {"", ',', {""}, {}},
        {"0,3,C", ',', {"0", "3", "C"}, {"0", "3", "C"}},
        {"000,2222,0000,00100", ',', {"000", "2222", "0000", "00100"}, {"000", "2222", "0000", "00100"}},
        {"board@1", '@', {"board", "1"}, {"board", "1"}},
        {"a,b", '|', {"a,b"}, {"a,b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SavedGameText::split(c.text, c.delimiter, SavedGameText::EmptyLastPiece::Kept), c.kept);
        EXPECT_EQ(SavedGameText::split(c.text, c.delimiter, SavedGameText::EmptyLastPiece::Dropped),
                  c.dropped);
    }
}

// The delimiter goes only between neighbours, so an empty piece in the middle leaves two in a row
// and splitting gives it back. An empty list and a list of one empty piece would both join to an
// empty text.
TEST(JoinTest, JoinsNeighboursWithTheDelimiter) {
    EXPECT_EQ(SavedGameText::join({}, ','), "");
    EXPECT_EQ(SavedGameText::join({"a"}, ','), "a");
    EXPECT_EQ(SavedGameText::join({"a", "", "b"}, '#'), "a##b");
}

TEST(ProgressFitsPuzzleTest, AcceptsOnlyOneFittingGroupPerWord) {
    // Three words of three letters, so fitting progress is three groups of three digits, each from
    // 0 to 2.
    const std::vector<std::string> words = {"SUN", "ARE", "MAP"};
    struct Case {
        std::string progress;
        bool fits;
    };
    // A comma at either end or a doubled one makes an additional empty group and is refused, as is
    // "-1", the text of the empty state.
    const Case cases[] = {
        {"000,000,000", true}, {"012,222,100", true},   {"000,000", false},     {"000,000,000,000", false},
        {"000,00,000", false}, {"000,0000,000", false}, {"000,000,003", false}, {"000,000,000,", false},
        {",000,000", false},   {"000,,000", false},     {"-1", false},          {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(SavedGameText::progressFitsPuzzle(c.progress, words), c.fits);
    }
}

TEST(IsValidCustomBoardTest, AcceptsSquareBoardsWithOneTilePerLetter) {
    // A full 3 x 3 board, columns and rows 0 to 2. Most refused cases below differ from it in one
    // detail, so each points at a single rule.
    const std::string nineLetters = "0,0,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I";
    struct Case {
        const char* name;
        std::string board;
        bool valid;
    };
    // The check is stricter than the reader, which accepts missing letters and fields. Repeating
    // 0,0 leaves 1,0 uncovered although the count is still nine, and column 3 lies outside a board
    // of side 3. "[" directly follows "Z" in ASCII and so tests the upper end of the letter range.
    const Case cases[] = {
        {"the example", exampleBoard, true},
        {"no flag", nineLetters, true},
        {"hard flag", nineLetters + "@0", true},
        {"unknown flag", nineLetters + "@2", false},
        {"two flags", nineLetters + "@1@1", false},
        {"20 letters", exampleBoard.substr(0, exampleBoard.find('@')) + "#0,4,A|1,4,B|2,4,C|3,4,D", false},
        {"a tile used twice", "0,0,A|0,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"a tile outside the board", "0,0,A|1,0,B|3,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"a negative column", "-1,0,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"a missing letter", "0,0|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"a letter of two characters", "0,0,AB|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"a lower-case letter", "0,0,a|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"a digit for a letter", "0,0,A|1,0,B|2,0,C#0,1,D|1,1,7|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"a letter past Z", "0,0,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,[", false},
        {"an extra field", "0,0,A,1|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"an empty word", nineLetters + "#", false},
        {"an empty word first", "#" + nineLetters, false},
        {"a trailing letter separator", nineLetters + "|", false},
        {"a trailing field separator", nineLetters + ",", false},
        {"an empty field", "0,,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I", false},
        {"an empty flag", nineLetters + "@", false},
        {"the empty state", "-1", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SavedGameText::isValidCustomBoard(c.board), c.valid);
    }
}

} // namespace
