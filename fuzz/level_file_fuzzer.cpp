// The level file loader, LevelJSON::load, on any text. A text it accepts must give the whole
// catalogue with one path per word and one point per letter; one it refuses must leave the catalogue
// empty with a reason.
#include "content/LevelJSON.h"
#include "state/Constants.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>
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
    FuzzEnvironment::require(catalogue.levelCount() == Constants::getInstance()->levelCount,
                             "an accepted file gives every level");
    for (int i = 0; i < catalogue.levelCount(); ++i) {
        const std::vector<std::string> words = catalogue.getBoard(i);
        const std::vector<std::vector<point>> paths = catalogue.getCoord(i);
        FuzzEnvironment::require(!words.empty() && words.size() == paths.size(), "one path per word");
        for (std::size_t k = 0; k < words.size(); ++k)
            FuzzEnvironment::require(!words[k].empty() && words[k].size() == paths[k].size(),
                                     "one point per letter");
    }
    FuzzEnvironment::require(catalogue.getBoard(catalogue.levelCount()).empty() &&
                                 catalogue.getCoord(-1).empty(),
                             "no level outside the catalogue");
    return 0;
}
