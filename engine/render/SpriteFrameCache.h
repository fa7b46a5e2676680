#pragma once

#include "engine/render/SpriteFrame.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// Frames by name, loaded from sprite-sheet description files (XML property lists written by our
// content tools: frames -> name -> frame, offset, rotated, sourceSize; metadata -> textureFileName).
// Needs no GPU: sizes are known as soon as a sheet is added.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds every frame of the sheet at `plistPath` (an asset path); the image is taken from the
    // metadata, relative to the plist's folder. False, logged, when the file is missing or malformed.
    bool addSheet(const std::string& plistPath);
    void addFrame(const std::string& name, SpriteFrame frame);
    std::optional<SpriteFrame> frame(const std::string& name) const;
    void clear();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFrame> frames_;
};

} // namespace engine
