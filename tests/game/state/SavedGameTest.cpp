#include "state/Constants.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::vector<BoardCell>>;

// The made-up 4 x 4 easy board: CAT along the top row, DOGS, FISH and BIRDS winding below.
const std::vector<std::string> exampleWords = {"CAT", "DOGS", "FISH", "BIRDS"};
const Paths examplePaths = {
    {{0, 3}, {1, 3}, {2, 3}},
    {{3, 3}, {3, 2}, {2, 2}, {1, 2}},
    {{0, 2}, {0, 1}, {0, 0}, {1, 0}},
    {{1, 1}, {2, 1}, {3, 1}, {3, 0}, {2, 0}},
};
const std::string exampleBoard =
    "0,3,C|1,3,A|2,3,T#3,3,D|3,2,O|2,2,G|1,2,S#0,2,F|0,1,I|0,0,S|1,0,H#1,1,B|2,1,I|3,1,R|3,0,D|2,0,S@1";

class SavedGameTest : public testing::Test {
protected:
    tilecrest_test::TestEnvironment environment;
    Constants constants;
};

TEST_F(SavedGameTest, ExampleBoardIsWrittenByteForByte) {
    constants.customGameVariable = CustomGameVariable(4, 4, true);
    constants.setCustomBoardData(exampleWords, examplePaths);
    EXPECT_EQ(constants.savedCustomBoard.asString(), exampleBoard);

    constants.customGameVariable.easy = false;
    constants.setCustomBoardData(exampleWords, examplePaths);
    EXPECT_EQ(constants.savedCustomBoard.asString().back(), '0');
}

TEST_F(SavedGameTest, ExampleBoardReadsBackItsWordsPathsAndOptions) {
    constants.customGameVariable = CustomGameVariable(6, 6, false);
    constants.savedCustomBoard.asString(exampleBoard);
    std::vector<std::string> words = {"OLD"};
    Paths paths = {{{9, 9}}};
    constants.getCustomBoardData(words, paths);
    EXPECT_EQ(words, exampleWords);
    EXPECT_EQ(paths, examplePaths);
    EXPECT_EQ(constants.customGameVariable, CustomGameVariable(4, 4, true));
}

TEST_F(SavedGameTest, ReadingABoardSetsTheOptionsFromItsSizeAndFlag) {
    struct Case {
        const char* name;
        std::string board;
        CustomGameVariable expected;
    };
    const std::string sixteenLetters = exampleBoard.substr(0, exampleBoard.find('@'));
    const std::string twentyLetters = sixteenLetters + "#4,0,A|4,1,B|4,2,C|4,3,D";
    const Case cases[] = {
        {"no flag: the size sets hard", sixteenLetters, {4, 4, false}},
        {"hard flag", sixteenLetters + "@0", {4, 4, false}},
        {"20 letters is no square: only the flag applies", twentyLetters + "@0", {5, 5, false}},
        {"20 letters without a flag: unchanged", twentyLetters, {5, 5, true}},
        {"nine letters", "0,0,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I@1", {3, 3, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constants.customGameVariable = CustomGameVariable(5, 5, true);
        constants.savedCustomBoard.asString(c.board);
        std::vector<std::string> words;
        Paths paths;
        constants.getCustomBoardData(words, paths);
        EXPECT_EQ(constants.customGameVariable, c.expected);
    }
}

TEST_F(SavedGameTest, NoSavedBoardLeavesTheListsAlone) {
    constants.savedCustomBoard.setEmpty();
    std::vector<std::string> words = {"KEEP"};
    Paths paths = {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    constants.getCustomBoardData(words, paths);
    EXPECT_EQ(words, std::vector<std::string>{"KEEP"});
    EXPECT_EQ(paths.size(), 1u);
}

TEST_F(SavedGameTest, MalformedBoardTextIsReadWithoutReadingPastIt) {
    constants.savedCustomBoard.asString("1|2,x|,,#@");
    std::vector<std::string> words;
    Paths paths;
    constants.getCustomBoardData(words, paths);
    EXPECT_EQ(words, std::vector<std::string>{""});
    EXPECT_EQ(paths, (Paths{{{1, 0}, {2, 0}, {0, 0}}}));
}

TEST_F(SavedGameTest, ProgressFollowsTheExampleGame) {
    constants.setHintWordData(exampleWords, &constants.savedCustomGame);
    EXPECT_EQ(constants.savedCustomGame.asString(), "000,0000,0000,00000");
    constants.addHintWordData(exampleWords, &constants.savedCustomGame, BoardCell(3, 2));
    EXPECT_EQ(constants.savedCustomGame.asString(), "000,0000,0000,00100");
    constants.addHintWordData(exampleWords, &constants.savedCustomGame, std::string("DOGS"));
    EXPECT_EQ(constants.savedCustomGame.asString(), "000,2222,0000,00100");
}

TEST_F(SavedGameTest, ProgressUpdates) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string before;
        std::string foundWord; // empty: reveal `letter` instead
        BoardCell letter;
        std::string after;
    };
    const std::vector<std::string> sunAreMap = {"SUN", "ARE", "MAP"};
    const Case cases[] = {
        {"reveal letter 0 of word 1", sunAreMap, "000,000,000", "", {1, 0}, "000,100,000"},
        {"found word", sunAreMap, "000,000,000", "MAP", {}, "000,000,222"},
        {"found word overwrites its hints, keeps others", sunAreMap, "010,100,000", "ARE", {}, "010,222,000"},
        {"a word listed twice: only the first",
         {"SUN", "ARE", "SUN"},
         "000,000,000",
         "SUN",
         {},
         "222,000,000"},
        {"a word not in the list", sunAreMap, "000,010,000", "CAT", {}, "000,010,000"},
        {"a letter beyond its word", sunAreMap, "000,000,000", "", {1, 3}, "000,000,000"},
        {"a word beyond the progress", sunAreMap, "000,000,000", "", {5, 0}, "000,000,000"},
        {"a found word beyond the progress", sunAreMap, "000,000", "MAP", {}, "000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constants.savedLevelGame.asString(c.before);
        if (c.foundWord.empty())
            constants.addHintWordData(c.words, &constants.savedLevelGame, c.letter);
        else
            constants.addHintWordData(c.words, &constants.savedLevelGame, c.foundWord);
        EXPECT_EQ(constants.savedLevelGame.asString(), c.after);
    }
}

TEST_F(SavedGameTest, FreshProgressHasOneGroupOfZerosPerWord) {
    constants.setHintWordData({"SUN", "ARE", "MAP"}, &constants.savedLevelGame);
    EXPECT_EQ(constants.savedLevelGame.asString(), "000,000,000");
}

TEST_F(SavedGameTest, BoardWithMismatchedPathIsNotSaved) {
    constants.savedCustomBoard.setEmpty();
    constants.setCustomBoardData({"CAT"}, {{{0, 0}, {1, 0}}});
    EXPECT_TRUE(constants.savedCustomBoard.isEmpty());
}

// A progress string is read into its groups and written back whenever a word is found or a letter
// revealed. Every group comes back as it was, also an empty one, except the empty piece after a
// final "," (which no puzzle writes: its words are never empty).
TEST_F(SavedGameTest, ProgressStringsAreWrittenBackByteForByte) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string stored;
        std::string rewritten;
    };
    const Case cases[] = {
        {"fresh", {"SUN", "ARE", "MAP"}, "000,000,000", "000,000,000"},
        {"under way", {"SUN", "ARE", "MAP"}, "012,222,100", "012,222,100"},
        {"one word", {"SUN"}, "210", "210"},
        {"an empty group inside", {"SUN", "", "MAP"}, "000,,000", "000,,000"},
        {"an empty first group", {"", "SUN"}, ",000", ",000"},
        {"two empty groups", {"SUN", "", "", "MAP"}, "000,,,000", "000,,,000"},
        {"a trailing separator is dropped", {"SUN", "ARE"}, "000,000,", "000,000"},
        {"a separator alone", {"SUN"}, ",", ""},
        {"nothing", {"SUN"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constants.savedLevelGame.asString(c.stored);
        constants.addHintWordData(c.words, &constants.savedLevelGame, std::string("NOT IN THE PUZZLE"));
        EXPECT_EQ(constants.savedLevelGame.asString(), c.rewritten);
        constants.savedLevelGame.asString(c.stored);
        constants.addHintWordData(c.words, &constants.savedLevelGame, BoardCell(99, 0));
        EXPECT_EQ(constants.savedLevelGame.asString(), c.rewritten);
    }

    // Written fresh, a puzzle's progress reads back with one group per word.
    constants.setHintWordData({"SUN", "ARE", "MAP"}, &constants.savedLevelGame);
    constants.addHintWordData({"SUN", "ARE", "MAP"}, &constants.savedLevelGame, std::string("MAP"));
    EXPECT_EQ(constants.savedLevelGame.asString(), "000,000,222");
}

// A board string read back gives the words, paths and difficulty it was written from, and written
// again the same bytes. An empty word is kept except when it is the last: the empty piece before "@"
// is dropped, so such a board reads back, and is written again, one word short (none is ever saved:
// every word has letters).
TEST_F(SavedGameTest, BoardStringsRoundTripByteForByte) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        Paths paths;
        bool easy;
        std::string board;
        std::vector<std::string> wordsRead;
        std::string rewritten;
    };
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
        constants.customGameVariable = CustomGameVariable(4, 4, c.easy);
        constants.setCustomBoardData(c.words, c.paths);
        EXPECT_EQ(constants.savedCustomBoard.asString(), c.board);

        constants.customGameVariable = CustomGameVariable(4, 4, !c.easy);
        std::vector<std::string> words;
        Paths paths;
        constants.getCustomBoardData(words, paths);
        EXPECT_EQ(words, c.wordsRead);
        EXPECT_EQ(paths, Paths(c.paths.begin(), c.paths.begin() + static_cast<std::ptrdiff_t>(words.size())));
        EXPECT_EQ(constants.customGameVariable.easy, c.easy);

        constants.setCustomBoardData(words, paths);
        EXPECT_EQ(constants.savedCustomBoard.asString(), c.rewritten);
    }
}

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
        EXPECT_EQ(Constants::split(c.text, c.delimiter, Constants::EmptyLastPiece::Kept), c.kept);
        EXPECT_EQ(Constants::split(c.text, c.delimiter, Constants::EmptyLastPiece::Dropped), c.dropped);
    }
}

TEST(JoinTest, JoinsNeighboursWithTheDelimiter) {
    EXPECT_EQ(Constants::join({}, ','), "");
    EXPECT_EQ(Constants::join({"a"}, ','), "a");
    EXPECT_EQ(Constants::join({"a", "", "b"}, '#'), "a##b");
}

TEST(ProgressFitsPuzzleTest, AcceptsOnlyOneFittingGroupPerWord) {
    const std::vector<std::string> words = {"SUN", "ARE", "MAP"};
    struct Case {
        std::string progress;
        bool fits;
    };
    const Case cases[] = {
        {"000,000,000", true}, {"012,222,100", true},   {"000,000", false},     {"000,000,000,000", false},
        {"000,00,000", false}, {"000,0000,000", false}, {"000,000,003", false}, {"000,000,000,", false},
        {",000,000", false},   {"000,,000", false},     {"-1", false},          {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(Constants::progressFitsPuzzle(c.progress, words), c.fits);
    }
}

TEST(IsValidCustomBoardTest, AcceptsSquareBoardsWithOneTilePerLetter) {
    const std::string nineLetters = "0,0,A|1,0,B|2,0,C#0,1,D|1,1,E|2,1,F#0,2,G|1,2,H|2,2,I";
    struct Case {
        const char* name;
        std::string board;
        bool valid;
    };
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
        EXPECT_EQ(Constants::isValidCustomBoard(c.board), c.valid);
    }
}

} // namespace
