/*
 * Reads puzzle boards from JSON and keeps them as three parallel vectors, words, paths and themes,
 * all indexed by level. There are two separate catalogues, one for the levels and one for the
 * daily boards; init and initDaily fill them through loadAsset and load, and readLevel checks each
 * level on the way. Loading is all or nothing: one bad level among those read leaves the catalogue
 * empty with the reason in error_. The getters therefore serve only levels whose words and paths
 * passed the checks.
 */
#include "content/LevelJSON.h"

#include "state/SaveData.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

const char* const englishLevelFile = "json/level_en.json";
const char* const englishDailyFile = "json/daily_en.json";

struct BoardShape {
    int columns = 0;
    int rows = 0;
};

// The tiles of the largest board, 5 columns of 8 rows.
constexpr std::size_t kMostTiles = 40;

// The boards a level may fill, by its letter total; none for any other total.
std::optional<BoardShape> boardForLetters(std::size_t letters) {
    // Columns come first, so {5, 8} is 5 wide and 8 high. The file does not state a board's shape;
    // it follows from the letter total alone, so each total may appear once. A new entry with more
    // tiles needs a larger kMostTiles, which sizes the tile table in readLevel.
    static constexpr std::pair<std::size_t, BoardShape> shapes[] = {
        {9, {3, 3}}, {16, {4, 4}}, {25, {5, 5}}, {36, {6, 6}}, {40, {5, 8}}};
    for (const auto& [total, shape] : shapes) {
        if (total == letters)
            return shape;
    }
    return std::nullopt;
}

// Messages count levels from 1, so index 0 is reported as level 1.
std::string levelProblem(rapidjson::SizeType index, const std::string& problem) {
    return "level " + std::to_string(index + 1) + ": " + problem;
}

std::string wordProblem(rapidjson::SizeType index, const std::string& word, const std::string& problem) {
    return "level " + std::to_string(index + 1) + ", word " + engine::Log::excerpt(word) + ": " + problem;
}

std::string tile(BoardCell p) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + std::to_string(...) inlined.
    std::string text = "[";
    text += std::to_string(p.x);
    text += ',';
    text += std::to_string(p.y);
    text += ']';
    return text;
}

// Compares against A to Z directly, so the result does not depend on the locale; accented letters
// and empty words are refused.
bool isUpperCaseWord(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Reads level `i` into `words` and `paths`, both empty on entry; false with what is wrong in `problem`.
bool readLevel(const rapidjson::Value& level, rapidjson::SizeType i, std::vector<std::string>& words,
               std::vector<std::vector<BoardCell>>& paths, std::string& problem) {
    // The kind of each value is tested before it is used, because rapidjson asserts when, for
    // instance, a member is looked up in something that is not an object.
    if (!level.IsObject()) {
        problem = levelProblem(i, "is not an object");
        return false;
    }
    auto wordsMember = level.FindMember("words");
    if (wordsMember == level.MemberEnd() || !wordsMember->value.IsArray() ||
        !std::all_of(wordsMember->value.Begin(), wordsMember->value.End(),
                     [](const rapidjson::Value& word) { return word.IsString(); })) {
        problem = levelProblem(i, "has no \"words\" array of strings");
        return false;
    }
    auto coordsMember = level.FindMember("coords");
    if (coordsMember == level.MemberEnd() || !coordsMember->value.IsArray()) {
        problem = levelProblem(i, "has no \"coords\" array");
        return false;
    }
    const rapidjson::Value& wordArray = wordsMember->value;
    const rapidjson::Value& pathArray = coordsMember->value;
    // The loop below uses one index for both arrays, so their sizes have to agree first.
    if (pathArray.Size() != wordArray.Size()) {
        problem = levelProblem(i, "has " + std::to_string(wordArray.Size()) + " words but " +
                                      std::to_string(pathArray.Size()) + " paths");
        return false;
    }
    // This counts bytes. A word with other characters may distort the total, but it cannot get
    // through: the A-Z check below refuses it, and for A-Z bytes and letters are the same.
    std::size_t letters = 0;
    for (const rapidjson::Value& word : wordArray.GetArray())
        letters += word.GetStringLength();
    const std::optional<BoardShape> board = boardForLetters(letters);
    if (!board) {
        problem =
            levelProblem(i, "has " + std::to_string(letters) + " letters; a board takes 9, 16, 25, 36 or 40");
        return false;
    }

    // The board relies on these: every word traceable on its own tiles, every tile on exactly one path.
    // A board has at most 40 tiles and a level a handful of words, so flat lookups do (this runs for
    // every level at every start).
    std::array<int, kMostTiles> wordOnTile;
    // Holds the index of the word that uses each tile; -1 marks a free tile, since word indices
    // start at 0.
    wordOnTile.fill(-1);
    for (rapidjson::SizeType k = 0; k < wordArray.Size(); ++k) {
        // Built with its length, so a zero character inside the JSON string is kept and then
        // refused by the letter check.
        std::string word(wordArray[k].GetString(), wordArray[k].GetStringLength());
        if (!isUpperCaseWord(word)) {
            problem = wordProblem(i, word, "is not written in upper-case letters A-Z");
            return false;
        }
        if (std::find(words.begin(), words.end(), word) != words.end()) {
            problem = wordProblem(i, word, "appears twice in the level");
            return false;
        }
        const rapidjson::Value& pathValue = pathArray[k];
        // Elements after the first two are ignored. IsInt refuses fractions and numbers too large
        // for an int, so GetInt below is valid.
        const auto isPoint = [](const rapidjson::Value& pair) {
            return pair.IsArray() && pair.Size() >= 2 && pair[0].IsInt() && pair[1].IsInt();
        };
        if (!pathValue.IsArray() || !std::all_of(pathValue.Begin(), pathValue.End(), isPoint)) {
            problem = wordProblem(i, word, "path is not a list of [x, y] integer pairs");
            return false;
        }
        // One point per letter. As the letter total equals the number of tiles and no tile may be
        // used twice, a level that passes covers the whole board, without a separate check for
        // gaps.
        if (pathValue.Size() != word.size()) {
            problem = wordProblem(i, word,
                                  "path has " + std::to_string(pathValue.Size()) + " points for " +
                                      std::to_string(word.size()) + " letters");
            return false;
        }
        std::vector<BoardCell> path;
        path.reserve(word.size());
        for (const rapidjson::Value& pair : pathValue.GetArray()) {
            const BoardCell p(pair[0].GetInt(), pair[1].GetInt());
            // Has to come before the table lookup: a point outside the board would give a wrong
            // index or one beyond the array.
            if (p.x < 0 || p.x >= board->columns || p.y < 0 || p.y >= board->rows) {
                problem =
                    wordProblem(i, word,
                                "point " + tile(p) + " lies outside the " + std::to_string(board->rows) +
                                    " x " + std::to_string(board->columns) + " board");
                return false;
            }
            // Tiles are numbered row by row: on the board of 5 columns and 8 rows, [4,7] gives 7 *
            // 5 + 4 = 39, the last of the 40 entries.
            int& user = wordOnTile[static_cast<std::size_t>(p.y * board->columns + p.x)];
            if (user >= 0) {
                // The current word joins words only after its whole path has passed, so when it
                // crosses itself its index k is not in there yet.
                const std::string& other =
                    user == static_cast<int>(k) ? word : words[static_cast<std::size_t>(user)];
                problem = wordProblem(i, word, "tile " + tile(p) + " is also used by " + other);
                return false;
            }
            user = static_cast<int>(k);
            // The larger of the two distances has to be 1, which allows diagonal steps: [1,1] to
            // [2,2] passes, [1,1] to [3,1] gives 2 and fails. A distance of 0 has already been
            // caught as a tile used twice.
            if (!path.empty() &&
                std::max(std::abs(p.x - path.back().x), std::abs(p.y - path.back().y)) != 1) {
                problem = wordProblem(i, word,
                                      "step from " + tile(path.back()) + " to " + tile(p) +
                                          " is not to a neighbouring tile");
                return false;
            }
            path.push_back(p);
        }
        words.push_back(std::move(word));
        paths.push_back(std::move(path));
    }
    return true;
}

} // namespace

LevelJSON* LevelJSON::getInstance() {
    static LevelJSON* instance = new LevelJSON();
    return instance;
}

// A second object with its own static, so loading the daily boards leaves the levels alone.
LevelJSON* LevelJSON::dailyBoards() {
    static LevelJSON* instance = new LevelJSON();
    return instance;
}

// An unknown language is a failure, and fail also empties whatever catalogue was loaded before.
bool LevelJSON::init(int language) {
    if (language != 0)
        return fail("no level file for language " + std::to_string(language));
    return loadAsset(englishLevelFile, SaveData::levelCount);
}

// wholePack makes load take as many boards as the file holds, where the level file is read up to a
// fixed count.
bool LevelJSON::initDaily() {
    return loadAsset(englishDailyFile, wholePack);
}

bool LevelJSON::loadAsset(const char* assetName, int count) {
    engine::AssetFiles& assets = engine::AssetFiles::instance();
    if (!assets.exists(assetName))
        return fail("level file " + std::string(assetName) + " is missing from the assets at " +
                    assets.root().string());
    // The full path serves the messages only; reading goes by the asset name.
    std::string fileName = assets.fullPath(assetName).string();
    std::optional<std::string> text = assets.readFile(assetName);
    if (!text)
        return fail("level file " + fileName + " cannot be read");
    return load(*text, fileName, count);
}

// Loads text the caller already has, under the same level count that init applies.
bool LevelJSON::load(const std::string& text, const std::string& fileName) {
    return load(text, fileName, SaveData::levelCount);
}

// The old catalogue is dropped before parsing, so a failed reload does not leave the earlier
// levels in place.
bool LevelJSON::load(const std::string& text, const std::string& fileName, int count) {
    words_.clear();
    paths_.clear();
    themes_.clear();
    error_.clear();
    const std::string where = "level file " + fileName + ": ";

    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError())
        return fail(where + "not valid JSON at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                    rapidjson::GetParseError_En(document.GetParseError()));
    if (!document.IsArray())
        return fail(where + "the top level is not an array of levels");

    // An empty pack needs its own test: its size would become the count, and the size check below
    // would pass.
    if (count == wholePack && document.Empty())
        return fail(where + "holds no boards");
    const rapidjson::SizeType levelCount =
        count == wholePack ? document.Size() : static_cast<rapidjson::SizeType>(count);
    // Too few levels is an error, while levels beyond the count are ignored and not checked.
    if (document.Size() < levelCount)
        return fail(where + "holds " + std::to_string(document.Size()) + " levels, the game reads " +
                    std::to_string(levelCount));

    // Levels collect in locals and reach the members only once all have passed, so the members are
    // never partly filled.
    std::vector<std::vector<std::string>> allWords;
    std::vector<std::vector<std::vector<BoardCell>>> allPaths;
    std::vector<std::string> allThemes;
    allWords.reserve(levelCount);
    allPaths.reserve(levelCount);
    allThemes.reserve(levelCount);
    for (rapidjson::SizeType i = 0; i < levelCount; ++i) {
        // Fresh for each level: readLevel expects both lists empty, and its search for repeated
        // words must not see those of other levels.
        std::string problem;
        std::vector<std::string> words;
        std::vector<std::vector<BoardCell>> paths;
        if (!readLevel(document[i], i, words, paths, problem))
            return fail(where + problem);
        allWords.push_back(std::move(words));
        allPaths.push_back(std::move(paths));
        // The theme is optional: a file written before levels had one still loads, untitled. (Looked up by
        // name: comparing rapidjson's member iterators is ambiguous to clang in C++20.)
        const auto& level = document[i];
        // A theme is pushed for every level, "" where there is none; skipping one would shift the
        // themes of all later levels.
        allThemes.push_back(level.HasMember("theme") && level["theme"].IsString() ? level["theme"].GetString()
                                                                                  : "");
    }

    words_ = std::move(allWords);
    paths_ = std::move(allPaths);
    themes_ = std::move(allThemes);
    return true;
}

// An index out of range is logged and yields an empty list, which callers have to be ready for.
// The result is a copy, so changing it leaves the catalogue as it is.
std::vector<std::string> LevelJSON::getBoard(int index) const {
    if (index < 0 || index >= levelCount()) {
        engine::Log::error("No level with index " + std::to_string(index) + " in the catalogue");
        return {};
    }
    return words_[index];
}

std::vector<std::vector<BoardCell>> LevelJSON::getCoord(int index) const {
    if (index < 0 || index >= levelCount()) {
        engine::Log::error("No level with index " + std::to_string(index) + " in the catalogue");
        return {};
    }
    return paths_[index];
}

// Out of range gives "" without a log line, the same answer as for a level with no theme.
std::string LevelJSON::getTheme(int index) const {
    return index >= 0 && index < levelCount() ? themes_[index] : "";
}

// Empties all three vectors together so that they stay the same length, and returns false so that
// a caller can report and leave in one statement.
bool LevelJSON::fail(const std::string& message) {
    words_.clear();
    paths_.clear();
    themes_.clear();
    error_ = message;
    engine::Log::error(message);
    return false;
}
