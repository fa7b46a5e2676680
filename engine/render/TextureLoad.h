#pragma once

#include "engine/render/GlTexture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A picture read from its file and put into its texture a band of rows at a time, so that loading a
// large one before it is needed spreads over several frames instead of making one long one.
class TextureLoad {
public:
    // Reads and decodes the file, the one step that does not split; nothing (logged) when it cannot be
    // read or is larger than the GPU takes.
    static std::unique_ptr<TextureLoad> start(const std::string& filePath);

    // Puts at least one more row, and about `bytes` of rows, into the texture; true once all are in.
    bool advance(std::size_t bytes);
    // The texture: whole once advance has returned true.
    std::unique_ptr<GlTexture> take() { return std::move(texture_); }

private:
    TextureLoad() = default;

    std::unique_ptr<GlTexture> texture_;
    // The picture's straight RGBA rows, top to bottom (left uninitialised until decoded: zeroing a large
    // picture's bytes first costs milliseconds); those before nextRow_ are in the texture.
    std::unique_ptr<std::uint8_t[]> rows_;
    int nextRow_ = 0;
};

} // namespace engine
