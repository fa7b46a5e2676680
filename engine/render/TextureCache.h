#pragma once

#include "engine/render/GlTexture.h"
#include "engine/render/TextureLoad.h"

#include <cstddef>
#include <filesystem>

#include <map>
#include <memory>
#include <string>

namespace engine {

// Textures of image assets (sheets and single pictures), loaded on first use and kept while the GL
// context lives. A file that cannot be loaded is logged once and then answered with null.
class TextureCache {
public:
    // The texture of the asset at `assetPath` (e.g. "res/HD/sprite.png"), or null.
    const GlTexture* texture(const std::string& assetPath);
    // Whether the texture of `assetPath` has been loaded (or found missing) and is kept.
    bool holds(const std::string& assetPath) const { return textures_.contains(assetPath); }
    // Drops the textures of the assets under `folder` (e.g. "res/HDR/"), and their loads under way; one
    // asked for again loads again.
    void release(const std::string& folder);
    // Loads the asset's texture a piece at a time, for a caller with frames to spare: the first call
    // reads and decodes the file, each later one puts a band of about kPreloadBandBytes into the
    // texture. True once it is loaded, or failed to load (logged). texture() finishes a load under way.
    bool preload(const std::string& assetPath);
    void clear() {
        loads_.clear();
        textures_.clear();
    }

    // A band's premultiplying and uploading takes a few milliseconds even in a phone's browser.
    static constexpr std::size_t kPreloadBandBytes = std::size_t{1} << 20;

private:
    // The asset's file, or an empty path (logged) when the name is no asset's.
    static std::filesystem::path fileOf(const std::string& assetPath);
    // Moves a finished load's texture, or a failure, into textures_.
    const GlTexture* keep(const std::string& assetPath, std::unique_ptr<GlTexture> texture);

    std::map<std::string, std::unique_ptr<GlTexture>> textures_;
    // Loads that preload has started and not finished.
    std::map<std::string, std::unique_ptr<TextureLoad>> loads_;
};

} // namespace engine
