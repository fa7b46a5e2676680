/*
 * Feeds level packs to LevelJSON and checks what can be read back: the words, paths and themes of
 * a good pack, and the single logged error of a bad one. Most tests build the JSON text with
 * levelFile and pass it straight to load; the others go through init or initDaily, which read the
 * asset files. Levels are looked up by an index from 0, while error messages count them from 1, so
 * level 170 in a message is index 169. Where log lines are counted, the LogCapture is created
 * after any successful load, so that it holds just the lines of the calls under test.
 */
#include "content/LevelJSON.h"

#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include "engine/platform/AssetFiles.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::vector<BoardCell>>;

// A level that passes every check: 9 letters fill a 3 x 3 board, each tile is used once and each
// step goes to a neighbour. It names no theme, which the theme test relies on.
const std::string sunAreMap =
    R"({"words":["SUN","ARE","MAP"],"coords":[[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]]})";

// A level file of `count` copies of the SUN/ARE/MAP level, level `brokenNumber` (1-based) replaced.
std::string levelFile(int count, int brokenNumber = 0, const std::string& brokenLevel = "") {
    // With the default brokenNumber of 0 nothing is replaced, because n starts at 1. The
    // replacement goes in as raw text, so it need not be an object or even a valid level.
    std::string text = "[";
    for (int n = 1; n <= count; ++n) {
        if (n > 1)
            text += ",\n";
        // The comparison binds tighter than ?:, and the whole choice is what gets appended.
        // levelFile(170, 5, "[]") therefore puts [] at index 4 between good levels.
        text += n == brokenNumber ? brokenLevel : sunAreMap;
    }
    return text + "]";
}

TEST(LevelJSONTest, LoadsTheShippedCatalogue) {
    tilecrest_test::TestEnvironment environment;
    LevelJSON catalogue;
    ASSERT_TRUE(catalogue.init(0)) << catalogue.error();
    EXPECT_EQ(catalogue.levelCount(), 170);
    EXPECT_EQ(catalogue.error(), "");

    // The first and the last level, as the file lists them.
    EXPECT_EQ(catalogue.getBoard(0), (std::vector<std::string>{"COW", "PIG", "HEN"}));
    EXPECT_EQ(catalogue.getCoord(0),
              (Paths{{{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}}));
    // The 170th, read straight from the file.
    rapidjson::Document file;
    // An unreadable file becomes empty text, which fails to parse and leaves the document null, so
    // the assertion below stops the test. Parse copies the strings it keeps, so the temporary text
    // may go away after this statement.
    file.Parse(engine::AssetFiles::instance().readFile("json/level_en.json").value_or("").c_str());
    // IsArray must come first: Size and the index 169 below are valid only on an array that is
    // long enough.
    ASSERT_TRUE(file.IsArray() && file.Size() >= 170);
    const rapidjson::Value& last = file[169];
    std::vector<std::string> lastWords;
    for (const rapidjson::Value& word : last["words"].GetArray())
        lastWords.emplace_back(word.GetString());
    Paths lastPaths;
    for (const rapidjson::Value& path : last["coords"].GetArray()) {
        lastPaths.emplace_back();
        for (const rapidjson::Value& pair : path.GetArray())
            lastPaths.back().push_back(BoardCell(pair[0].GetInt(), pair[1].GetInt()));
    }
    EXPECT_EQ(catalogue.getBoard(169), lastWords);
    EXPECT_EQ(catalogue.getCoord(169), lastPaths);
    EXPECT_EQ(catalogue.getTheme(0), "Farm");
    EXPECT_EQ(catalogue.getTheme(169), last["theme"].GetString());

    for (int level = 0; level < 170; ++level) {
        SCOPED_TRACE("level index " + std::to_string(level));
        std::vector<std::string> words = catalogue.getBoard(level);
        Paths paths = catalogue.getCoord(level);
        // Fatal on a mismatch, because the loop below uses the word index to read paths too.
        ASSERT_EQ(paths.size(), words.size());
        std::size_t letters = 0;
        for (std::size_t k = 0; k < words.size(); ++k) {
            EXPECT_EQ(paths[k].size(), words[k].size()) << words[k];
            letters += words[k].size();
        }
        // The letters must fill a board exactly: 3 x 3, 4 x 4, 5 x 5, 6 x 6 or 5 x 8 tiles.
        EXPECT_TRUE(letters == 9 || letters == 16 || letters == 25 || letters == 36 || letters == 40)
            << letters;
    }
}

// Three extras must be dropped: the 7 in the first pair, the "name" member, and the 171st level.
// The pair [0,2] shows the order of the coordinates, since a swap would give (2,0). MAP runs from
// right to left here to show that a path keeps its order.
TEST(LevelJSONTest, ReadsPairsAsColumnThenRowAndIgnoresExtras) {
    tilecrest_test::TestEnvironment environment;
    const std::string level =
        R"({"words":["SUN","ARE","MAP"],"coords":[[[0,2,7],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[2,0],[1,0],[0,0]]],)"
        R"("name":"ignored"})";
    LevelJSON catalogue;
    ASSERT_TRUE(catalogue.load(levelFile(171, 170, level), "levels.json")) << catalogue.error();
    EXPECT_EQ(catalogue.levelCount(), 170);
    EXPECT_EQ(catalogue.getCoord(169),
              (Paths{{{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}, {{2, 0}, {1, 0}, {0, 0}}}));
    EXPECT_EQ(catalogue.getBoard(169), (std::vector<std::string>{"SUN", "ARE", "MAP"}));
}

// Tries both sides of the valid range 0 to 169: one past the end and one below the start. Each
// refused lookup returns an empty list and logs one line.
TEST(LevelJSONTest, IndexOutsideTheCatalogueGivesNothing) {
    tilecrest_test::TestEnvironment environment;
    LevelJSON catalogue;
    ASSERT_TRUE(catalogue.load(levelFile(170), "levels.json"));
    tilecrest_test::LogCapture log;
    EXPECT_TRUE(catalogue.getBoard(170).empty());
    EXPECT_TRUE(catalogue.getCoord(-1).empty());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(LevelJSONTest, RefusesABrokenFileWithOneLineNamingFileLevelAndProblem) {
    struct Case {
        const char* name;
        std::string text;
        std::string expectedError;
    };
    // SUN/ARE/MAP with one change each; the messages are the content validator's, word for word.
    const auto level = [](const char* words, const char* paths) {
        // Takes the contents of both arrays without their outer brackets, so a case spells out
        // just what it changes; level("", "") gives a level with two empty arrays.
        return std::string(R"({"words":[)") + words + R"(],"coords":[)" + paths + "]}";
    };
    const char* const rows = R"("SUN","ARE","MAP")";
    // Each text must get past the checks that come before the one it targets. SUNS, ARE and MA
    // still add up to 9 letters, for example, so the letter count passes and the 3-point path of
    // SUNS is what gets reported. In the first case the text is 12 bytes long, so byte 12 is where
    // it breaks off.
    const Case cases[] = {
        {"not JSON", "[{\"words\": [", "level file levels.json: not valid JSON at byte 12"},
        {"not an array", "{}", "level file levels.json: the top level is not an array of levels"},
        {"too few levels", levelFile(169), "level file levels.json: holds 169 levels, the game reads 170"},
        {"a level that is no object", levelFile(170, 5, "[]"),
         "level file levels.json: level 5: is not an object"},
        {"no words", levelFile(170, 7, R"({"coords":[]})"),
         "level file levels.json: level 7: has no \"words\" array of strings"},
        {"a word that is no text", levelFile(170, 4, R"({"words":[7],"coords":[[[0,2]]]})"),
         "level file levels.json: level 4: has no \"words\" array of strings"},
        {"no coords", levelFile(170, 8, R"({"words":["SUN"]})"),
         "level file levels.json: level 8: has no \"coords\" array"},
        {"fewer paths than words",
         levelFile(170, 9, R"({"words":["SUN","ARE"],"coords":[[[0,2],[1,2],[2,2]]]})"),
         "level file levels.json: level 9: has 2 words but 1 paths"},
        {"letters that fit no board",
         levelFile(170, 2, level(R"("SUN","ARE")", "[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]]")),
         "level file levels.json: level 2: has 6 letters; a board takes 9, 16, 25, 36 or 40"},
        {"no words at all", levelFile(170, 2, level("", "")),
         "level file levels.json: level 2: has 0 letters; a board takes 9, 16, 25, 36 or 40"},
        {"a word not in A to Z",
         levelFile(
             170, 6,
             level(R"("SUN","ARe","MAP")", "[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 6, word ARe: is not written in upper-case letters A-Z"},
        {"a word twice",
         levelFile(
             170, 6,
             level(R"("SUN","SUN","MAP")", "[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 6, word SUN: appears twice in the level"},
        {"a path shorter than its word",
         levelFile(
             170, 170,
             level(R"("SUNS","ARE","MA")", "[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 170, word SUNS: path has 3 points for 4 letters"},
        {"a point that is no pair",
         levelFile(170, 3, level(rows, "[[0,2],[1],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 3, word SUN: path is not a list of [x, y] integer pairs"},
        {"a point that is not integers",
         levelFile(170, 3, level(rows, "[[0,2],[1.5,2],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 3, word SUN: path is not a list of [x, y] integer pairs"},
        {"a tile off the board",
         levelFile(170, 6, level(rows, "[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[1,0],[2,0],[3,0]]")),
         "level file levels.json: level 6, word MAP: point [3,0] lies outside the 3 x 3 board"},
        {"a tile below the board",
         levelFile(170, 6, level(rows, "[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,-1]]")),
         "level file levels.json: level 6, word MAP: point [2,-1] lies outside the 3 x 3 board"},
        {"a tile used twice",
         levelFile(170, 4, level(rows, "[[0,2],[1,2],[2,2]],[[0,1],[1,2],[2,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 4, word ARE: tile [1,2] is also used by SUN"},
        {"a path back over its own tile",
         levelFile(170, 4, level(rows, "[[0,2],[1,2],[0,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 4, word SUN: tile [0,2] is also used by SUN"},
        {"a step that is no neighbour",
         levelFile(170, 3, level(rows, "[[0,2],[1,2],[2,2]],[[0,1],[2,1],[1,1]],[[0,0],[1,0],[2,0]]")),
         "level file levels.json: level 3, word ARE: step from [0,1] to [2,1] is not to a neighbouring tile"},
    };
    tilecrest_test::TestEnvironment environment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelJSON catalogue;
        // A good catalogue is loaded first so that the failed load has something to clear; without
        // it the checks at the end of the loop would pass on an object that was never filled.
        ASSERT_TRUE(catalogue.load(levelFile(170), "levels.json"));
        tilecrest_test::LogCapture log;
        EXPECT_FALSE(catalogue.load(c.text, "levels.json"));
        // Compares only the beginning, so an error may carry further detail after the expected
        // text.
        EXPECT_EQ(catalogue.error().substr(0, c.expectedError.size()), c.expectedError);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], catalogue.error());
        // Nothing of the earlier or the broken catalogue is left to read.
        EXPECT_FALSE(catalogue.isLoaded());
        // Read after the log lines were counted, since a refused lookup can log a line of its own.
        EXPECT_TRUE(catalogue.getBoard(0).empty());
    }
}

TEST(LevelJSONTest, TruncatedShippedFileNamesItsFullPath) {
    tilecrest_test::TestEnvironment environment;
    // The root has to change before init, which then finds the cut-off file under the usual
    // relative name.
    engine::AssetFiles::instance().setRoot(tilecrest_test::TestEnvironment::fixtures("game") /
                                           "truncated_levels");
    LevelJSON catalogue;
    tilecrest_test::LogCapture log;
    EXPECT_FALSE(catalogue.init(0));
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string path = engine::AssetFiles::instance().fullPath("json/level_en.json").string();
    // rfind with position 0 matches only at the start of the line. The byte number is left open,
    // so the fixture may be cut at another place.
    EXPECT_EQ(log.lines()[0].rfind("level file " + path + ": not valid JSON at byte ", 0), 0u)
        << log.lines()[0];
}

TEST(LevelJSONTest, MissingFileAndOtherLanguagesLeaveTheCatalogueEmpty) {
    tilecrest_test::TestEnvironment environment;
    LevelJSON catalogue;
    tilecrest_test::LogCapture log;
    EXPECT_FALSE(catalogue.init(1));
    EXPECT_EQ(catalogue.error(), "no level file for language 1");

    tilecrest_test::TemporaryDirectory emptyAssets;
    // Language 0 does have a level file, so pointing the root at an empty directory makes the
    // missing file the reason for failure, not the language.
    engine::AssetFiles::instance().setRoot(emptyAssets.path());
    EXPECT_FALSE(catalogue.init(0));
    EXPECT_EQ(catalogue.error().rfind("level file json/level_en.json is missing", 0), 0u)
        << catalogue.error();
    // One line for each of the two failed init calls.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(catalogue.isLoaded());
}

} // namespace

TEST(LevelJSONTest, AThemeIsReadWhereTheFileNamesOne) {
    tilecrest_test::LogCapture log;
    const std::string themed =
        R"({"theme":"Sky","words":["SUN","ARE","MAP"],"coords":[[[0,2],[1,2],[2,2]],[[0,1],[1,1],[2,1]],[[0,0],[1,0],[2,0]]]})";
    LevelJSON catalogue;
    ASSERT_TRUE(catalogue.load(levelFile(170, 2, themed), "themes.json")) << catalogue.error();
    // An empty theme has two causes here: index 0 is a level that names none, and index 170 lies
    // past the end. Level number 2, the themed one, is index 1.
    EXPECT_EQ(catalogue.getTheme(0), "");
    EXPECT_EQ(catalogue.getTheme(1), "Sky");
    EXPECT_EQ(catalogue.getTheme(170), "");
}

TEST(LevelJSONTest, TheDailyPackIsReadWhole) {
    tilecrest_test::TestEnvironment environment;
    LevelJSON pack;
    ASSERT_TRUE(pack.initDaily()) << pack.error();
    EXPECT_GE(pack.levelCount(), 730);
    // Together with the minimum above, the smallest count that passes is 735, since 730 leaves a
    // remainder of 2.
    EXPECT_EQ(pack.levelCount() % 7, 0);
    EXPECT_NE(pack.getTheme(pack.levelCount() - 1), "");

    tilecrest_test::LogCapture log;
    LevelJSON small;
    // With wholePack the count comes from the text itself, so 3 levels are enough, whereas the
    // default load refuses even 169. An empty array is still refused.
    EXPECT_TRUE(small.load(levelFile(3), "three.json", LevelJSON::wholePack));
    EXPECT_EQ(small.levelCount(), 3);
    EXPECT_FALSE(small.load("[]", "empty.json", LevelJSON::wholePack));
}
