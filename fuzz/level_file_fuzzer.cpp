// The level file loader, LevelJSON::load, on any text. A text it accepts must give the whole
// catalogue with one path per word and one point per letter, every level a board the game can lay out
// (its tiles on the board, each used once); one it refuses must leave the catalogue empty with a reason.
#include "content/LevelJSON.h"
#include "state/SaveData.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelJSON catalogue;
    const bool loaded = catalogue.load(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    FuzzEnvironment::require(loaded == catalogue.isLoaded() && loaded == catalogue.error().empty(),
                             "a load succeeds without a reason or fails with one");
    if (!loaded) {
        FuzzEnvironment::require(catalogue.levelCount() == 0, "a refused file leaves the catalogue empty");
        return 0;
    }
    FuzzEnvironment::require(catalogue.levelCount() == SaveData::levelCount,
                             "an accepted file gives every level");
    for (int i = 0; i < catalogue.levelCount(); ++i) {
        const std::vector<std::string> words = catalogue.getBoard(i);
        const std::vector<std::vector<BoardCell>> paths = catalogue.getCoord(i);
        FuzzEnvironment::require(!words.empty() && words.size() == paths.size(), "one path per word");
        for (std::size_t k = 0; k < words.size(); ++k)
            FuzzEnvironment::require(!words[k].empty() && words[k].size() == paths[k].size(),
                                     "one point per letter");
        std::size_t letters = 0;
        std::set<std::pair<int, int>> tiles;
        for (const std::vector<BoardCell>& path : paths) {
            letters += path.size();
            for (std::size_t m = 0; m < path.size(); ++m) {
                FuzzEnvironment::require(path[m].x >= 0 && path[m].y >= 0 &&
                                             tiles.insert({path[m].x, path[m].y}).second,
                                         "tiles on the board, each used once");
                if (m > 0)
                    FuzzEnvironment::require(std::max(std::abs(path[m].x - path[m - 1].x),
                                                      std::abs(path[m].y - path[m - 1].y)) == 1,
                                             "each step to a neighbouring tile");
            }
        }
        FuzzEnvironment::require(letters == 9 || letters == 16 || letters == 25 || letters == 36 ||
                                     letters == 40,
                                 "a letter total that fills a board");
    }
    FuzzEnvironment::require(catalogue.getBoard(catalogue.levelCount()).empty() &&
                                 catalogue.getCoord(-1).empty(),
                             "no level outside the catalogue");
    return 0;
}
