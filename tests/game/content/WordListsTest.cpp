#include "content/WordLists.h"

#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// The fixture lists: US.txt holds the four-letter words tree, moon, star, frog and lake, with tree
// twice and not on neighbouring lines; Common.txt holds lamp, tree (twice), bird and cup.
void useFixtureWordLists() {
    engine::AssetFiles::instance().setRoot(tilecrest_test::TestEnvironment::fixtures("game") / "words");
}

TEST(WordListsTest, FindIgnoresLetterCase) {
    tilecrest_test::TestEnvironment environment;
    WordLists dictionary;
    dictionary.init(0);
    for (const char* query : {"cat", "Cat", "CAT"})
        EXPECT_TRUE(dictionary.find(query)) << query;
    EXPECT_FALSE(dictionary.find("qzxv"));
    // A length the list has no words of.
    EXPECT_FALSE(dictionary.find(std::string(200, 'a')));
    EXPECT_FALSE(dictionary.find(""));
}

TEST(WordListsTest, KeepsEachListToItself) {
    tilecrest_test::TestEnvironment environment;
    useFixtureWordLists();
    WordLists dictionary;
    dictionary.init(0);
    dictionary.initCommon();
    EXPECT_EQ(dictionary.wordCount(4), 5u);
    EXPECT_EQ(dictionary.wordCount(3), 2u);
    EXPECT_EQ(dictionary.commonWordCount(4), 3u);
    EXPECT_EQ(dictionary.commonWordCount(3), 1u);
    EXPECT_TRUE(dictionary.find("MOON"));
    EXPECT_FALSE(dictionary.find("LAMP")); // common list only
    EXPECT_TRUE(dictionary.findCommon("Lamp"));
    EXPECT_FALSE(dictionary.findCommon("MOON"));
    EXPECT_EQ(dictionary.getCommonRandomWord(3), "CUP");
    EXPECT_EQ(dictionary.getRandomWord(5), "HELLO");
}

TEST(WordListsTest, LoadingAgainAddsNoRepeats) {
    tilecrest_test::TestEnvironment environment;
    useFixtureWordLists();
    WordLists dictionary;
    dictionary.init(0);
    dictionary.init(0);
    EXPECT_EQ(dictionary.wordCount(4), 5u);

    // A sorted list with a word repeated on neighbouring lines keeps it once too.
    WordLists sorted;
    sorted.addWords("ant\nbee\nbee\ncat\n");
    EXPECT_EQ(sorted.wordCount(3), 3u);
}

TEST(WordListsTest, RandomWordsAreUniformOverDistinctWords) {
    tilecrest_test::TestEnvironment environment;
    useFixtureWordLists();
    WordLists dictionary;
    dictionary.init(0);
    engine::Random::instance().seed(20261223);

    const int draws = 50000;
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[dictionary.getRandomWord(4)];
    ASSERT_EQ(counts.size(), 5u);
    const double expected = draws / 5.0;
    double chiSquare = 0.0;
    for (const auto& [word, count] : counts) {
        EXPECT_TRUE(word == "TREE" || word == "MOON" || word == "STAR" || word == "FROG" || word == "LAKE")
            << word;
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    // 4 degrees of freedom: 18.47 is exceeded by chance once in a thousand runs. TREE, listed twice,
    // would be drawn twice as often if repeats counted (chi-square in the thousands).
    EXPECT_LT(chiSquare, 18.47);
}

// Words of 3 letters up to the longest trace are kept; texts added one after another, sorted or not,
// make one sorted list without repeats.
TEST(WordListsTest, KeepsWordsOfThreeLettersUpToTheLongestTraceFromEveryTextAdded) {
    WordLists dictionary;
    dictionary.addWords("to\nzebra\ncat\nextraordinary\nabandoned\nbee\n" + std::string(41, 'a'));
    dictionary.addWords("ant\ncat\nzebra\nquilt");
    struct Case {
        const char* word;
        bool kept;
    };
    for (const Case& test :
         {Case{"ant", true}, Case{"bee", true}, Case{"cat", true}, Case{"quilt", true}, Case{"zebra", true},
          Case{"abandoned", true}, Case{"extraordinary", true}, Case{"to", false}, Case{"cab", false}})
        EXPECT_EQ(dictionary.find(test.word), test.kept) << test.word;
    EXPECT_EQ(dictionary.wordCount(3), 3u);
    EXPECT_EQ(dictionary.wordCount(5), 2u);
    EXPECT_EQ(dictionary.wordCount(2), 0u);
    EXPECT_EQ(dictionary.wordCount(13), 1u);
    EXPECT_EQ(dictionary.wordCount(41), 0u);
    EXPECT_FALSE(dictionary.find(std::string(41, 'a')));
    EXPECT_EQ(dictionary.getRandomWord(9), "ABANDONED");
}

TEST(WordListsTest, LengthWithoutWordsGivesEmptyTextAndALogLine) {
    tilecrest_test::TestEnvironment environment;
    useFixtureWordLists();
    WordLists dictionary;
    dictionary.init(0);
    dictionary.initCommon();
    tilecrest_test::LogCapture log;
    EXPECT_EQ(dictionary.getRandomWord(7), "");
    EXPECT_EQ(dictionary.getCommonRandomWord(5), "");
    EXPECT_EQ(dictionary.getRandomWord(-1), "");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "Word list dic/US.txt has no word of 7 letters");
}

TEST(WordListsTest, OtherLanguagesLoadNothing) {
    tilecrest_test::TestEnvironment environment;
    WordLists dictionary;
    dictionary.init(1);
    for (int length = 0; length <= 70; ++length)
        EXPECT_EQ(dictionary.wordCount(length), 0u) << length;
    EXPECT_FALSE(dictionary.find("cat"));
}

// The board generator asks either list for words of 3 to 9 letters.
TEST(WordListsTest, ShippedListsHoldTheLengthsOfCustomBoards) {
    tilecrest_test::TestEnvironment environment;
    WordLists dictionary;
    dictionary.init(0);
    dictionary.initCommon();
    for (int length = 3; length <= 9; ++length) {
        EXPECT_GT(dictionary.wordCount(length), 100u) << length;
        EXPECT_GT(dictionary.commonWordCount(length), 100u) << length;
        std::string word = dictionary.getCommonRandomWord(length);
        EXPECT_EQ(word.size(), static_cast<std::size_t>(length));
        EXPECT_TRUE(dictionary.find(word)) << word;
    }
    // Everyday words longer than any hidden word are kept for bonus words.
    EXPECT_TRUE(dictionary.findCommon("UNDERSTAND"));
}

// A list is checked as it is read: the generator could only deal broken tiles or nothing from it.
TEST(WordListsTest, CheckWordsRefusesListsTheGeneratorCannotUse) {
    struct Case {
        std::string text;
        const char* problem; // empty: accepted
    };
    const Case cases[] = {
        {"cat\ndog\n", ""},
        {"cat\ndog", ""}, // the last line needs no line feed
        {"ab\ncat\nab\n", ""},
        {"", "has no word of 3 to 9 letters"},
        {"ab\nabcdefghij\n", "has no word of 3 to 9 letters"},
        {"cat\ndog\r\n", "line 2: \"dog\\r\" is not a word of lower-case letters a-z"},
        {"cat\n\ndog\n", "line 2: \"\" is not a word of lower-case letters a-z"},
        {"Cat\n", "line 1: \"Cat\" is not a word of lower-case letters a-z"},
        {"cat\n" + std::string(200, 'x') + "\x01\n",
         "line 2: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is "
         "not a "
         "word of lower-case letters a-z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        std::string problem;
        EXPECT_EQ(WordLists::checkWords(c.text, problem), std::string(c.problem).empty());
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(WordListsTest, AMissingOrBrokenListFailsTheLoadWithOneLineNamingIt) {
    tilecrest_test::TestEnvironment environment;
    tilecrest_test::TemporaryDirectory assets;
    std::filesystem::create_directories(assets.path() / "dic");
    std::ofstream(assets.path() / "dic" / "US.txt") << "cat\nDog\n";
    engine::AssetFiles::instance().setRoot(assets.path());

    WordLists dictionary;
    tilecrest_test::LogCapture log;
    EXPECT_FALSE(dictionary.init(0));
    EXPECT_FALSE(dictionary.initCommon());
    EXPECT_FALSE(dictionary.isLoaded());
    ASSERT_EQ(log.lines().size(), 2u);
    const std::string usPath = (assets.path() / "dic" / "US.txt").string();
    EXPECT_EQ(log.lines()[0],
              "word list " + usPath + ": line 2: \"Dog\" is not a word of lower-case letters a-z");
    EXPECT_EQ(log.lines()[1].rfind("word list dic/Common.txt is missing", 0), 0u) << log.lines()[1];
    // Nothing of a refused list is used.
    EXPECT_FALSE(dictionary.find("cat"));

    useFixtureWordLists();
    EXPECT_TRUE(dictionary.init(0));
    EXPECT_TRUE(dictionary.initCommon());
    EXPECT_TRUE(dictionary.isLoaded());
}

} // namespace
