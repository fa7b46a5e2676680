#pragma once

#include "rules/BoardCell.h"

#include <string>
#include <vector>

// The catalogue of hand-made levels, read once at the splash screen from "json/level_en.json" and kept
// in memory. Levels are asked for by 0-based index (the number of levels solved).
//
// The level file is a JSON array of objects {"theme": "Farm", "words": [...], "coords": [[[x, y], ...],
// ...]}: path k holds one [x, y] pair per letter of word k; the theme, the name players see, may be
// left out. The daily boards ("json/daily_en.json") are a second catalogue of the same form, read whole. The
// file is checked as it is read, by the rules the board relies on (tools/validate_content.py checks the same
// ones, in the same words): words of the letters A to Z, none twice in a level; a letter total of 9, 16, 25,
// 36 or 40, which fixes the board (3 x 3 to 6 x 6, or 5 columns of 8 rows); every point on that board, no
// tile used twice, each step of a path to a neighbouring tile. A file that does not hold
// SaveData::levelCount such levels is refused with one logged line naming the file, the level, the word and
// the problem, and the catalogue stays empty.
class LevelJSON {
public:
    // The one catalogue of the game's levels, and the one of its daily boards; created empty on first
    // use and never destroyed.
    static LevelJSON* getInstance();
    static LevelJSON* dailyBoards();

    // An empty catalogue. The game uses getInstance(); tests and benchmarks make their own.
    LevelJSON() = default;

    // Loads the level file of `language` (0: "json/level_en.json", the only one there is). Replaces
    // what was loaded before. False, with the reason in error() and in the log, when it fails.
    bool init(int language);
    // Loads the daily boards, all of them ("json/daily_en.json").
    bool initDaily();
    // Loads level file text: SaveData::levelCount levels, or `count` (wholePack: every board, at least
    // one). `fileName` names the file in the error message.
    static constexpr int wholePack = -1;
    bool load(const std::string& text, const std::string& fileName);
    bool load(const std::string& text, const std::string& fileName, int count);

    bool isLoaded() const { return !words_.empty(); }
    // Why the last init() or load() failed; empty after a success.
    const std::string& error() const { return error_; }
    int levelCount() const { return static_cast<int>(words_.size()); }

    // Copies of the words and the paths of the level with 0-based `index`; empty (and logged) for an
    // index outside the catalogue.
    std::vector<std::string> getBoard(int index) const;
    std::vector<std::vector<BoardCell>> getCoord(int index) const;
    // The theme of the level with 0-based `index`, e.g. "Farm"; empty when the file names none.
    std::string getTheme(int index) const;

private:
    bool loadAsset(const char* assetName, int count);
    bool fail(const std::string& message);

    std::vector<std::vector<std::string>> words_;
    std::vector<std::vector<std::vector<BoardCell>>> paths_;
    std::vector<std::string> themes_;
    std::string error_;
};
