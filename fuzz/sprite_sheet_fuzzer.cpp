// The sprite-sheet description reader, SpriteFrameCache::addSheet, on any text. A sheet it refuses must
// leave the cache as it was; a sheet it takes must give every frame it names a rectangle of positive
// size in the one image of the sheet, and frames it does not name must stay as they were.
#include "engine/platform/AssetFiles.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/FuzzEnvironment.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

constexpr const char* kSheet = "res/fuzz/sheet.plist";
constexpr const char* kKeptFrame = "kept frame, named by no input";

// The names under plist/dict/frames, as a reader of the format finds them.
std::vector<std::string> frameNames(const std::string& text) {
    std::vector<std::string> names;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return names;
    for (pugi::xml_node key = document.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        if (std::string(key.child_value()) != "frames")
            continue;
        for (pugi::xml_node name = key.next_sibling().child("key"); name; name = name.next_sibling("key"))
            names.emplace_back(name.child_value());
        break;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    engine::AssetFiles::instance().setRoot(FuzzEnvironment::scratchFolder());
    std::filesystem::create_directories(FuzzEnvironment::scratchFolder() / "res/fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(FuzzEnvironment::scratchFolder() / kSheet, std::ios::binary | std::ios::trunc) << text;

    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.clear();
    SpriteFrame kept;
    kept.textureFile = "res/elsewhere.png";
    kept.rect = {{1, 2}, {3, 4}};
    cache.addFrame(kKeptFrame, kept);

    const std::vector<std::string> names = frameNames(text);
    const bool added = cache.addSheet(kSheet);
    const auto keptAfter = cache.frame(kKeptFrame);
    FuzzEnvironment::require(keptAfter && keptAfter->textureFile == kept.textureFile,
                             "a frame the sheet does not name is left as it was");
    std::string sheetImage;
    for (const std::string& name : names) {
        if (name == kKeptFrame)
            continue;
        const auto frame = cache.frame(name);
        if (!added) {
            FuzzEnvironment::require(!frame, "a refused sheet adds no frame");
            continue;
        }
        if (name.empty())
            continue;
        FuzzEnvironment::require(frame.has_value(), "a taken sheet adds every frame it names");
        FuzzEnvironment::require(frame->rect.size.width > 0 && frame->rect.size.height > 0,
                                 "every frame has a positive size");
        if (sheetImage.empty())
            sheetImage = frame->textureFile;
        FuzzEnvironment::require(!sheetImage.empty() && frame->textureFile == sheetImage,
                                 "every frame of a sheet is in the sheet's one image");
    }
    return 0;
}
