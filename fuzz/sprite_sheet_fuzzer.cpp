// The sprite-sheet description reader, SpriteFrameCache::addSheet, on any text. A sheet it refuses must
// leave the cache as it was; a sheet it takes must give every frame it names a rectangle of positive
// size in the one image of the sheet, and frames it does not name must stay as they were.
#include "engine/platform/AssetFiles.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/XmlDocument.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::XmlDocument;

namespace {

constexpr const char* kSheet = "res/fuzz/sheet.plist";
constexpr const char* kKeptFrame = "kept frame, named by no input";

// The names under plist/dict/frames, as a reader of the format finds them.
std::vector<std::string> frameNames(const std::string& text) {
    std::vector<std::string> names;
    XmlDocument document;
    if (!document.parse(text))
        return names;
    const XmlDocument::Node* plist = document.root().first_node("plist");
    const XmlDocument::Node* dict = plist ? plist->first_node("dict") : nullptr;
    for (const XmlDocument::Node* key = dict ? dict->first_node("key") : nullptr; key;
         key = key->next_sibling("key")) {
        if (XmlDocument::text(key) != "frames")
            continue;
        const XmlDocument::Node* frames = key->next_sibling();
        for (const XmlDocument::Node* name = frames ? frames->first_node("key") : nullptr; name;
             name = name->next_sibling("key"))
            names.emplace_back(XmlDocument::text(name));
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
