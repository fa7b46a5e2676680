/*
 * Answers texture requests by asset path from two maps: finished results, where null records a
 * failure, and loads still under way. texture() gives its answer within the call, while preload()
 * is called repeatedly until the path moves from the second map to the first. A path is in at most
 * one of them at a time.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

#include <limits>

namespace engine {

const GlTexture* TextureCache::texture(const std::string& assetPath) {
    const auto found = textures_.find(assetPath);
    if (found != textures_.end())
        return found->second.get();
    const auto loading = loads_.find(assetPath);
    if (loading != loads_.end()) {
        std::unique_ptr<TextureLoad> load = std::move(loading->second);
        loads_.erase(loading);
        // An unlimited byte budget makes this one call upload every remaining row, so take()
        // yields a whole texture.
        load->advance(std::numeric_limits<std::size_t>::max());
        return keep(assetPath, load->take());
    }

    std::unique_ptr<GlTexture> loaded;
    if (const std::filesystem::path file = fileOf(assetPath); !file.empty())
        loaded = GlTexture::fromFile(file.string());
    return keep(assetPath, std::move(loaded));
}

bool TextureCache::preload(const std::string& assetPath) {
    if (holds(assetPath))
        return true;
    const auto loading = loads_.find(assetPath);
    if (loading == loads_.end()) {
        std::unique_ptr<TextureLoad> load;
        if (const std::filesystem::path file = fileOf(assetPath); !file.empty())
            load = TextureLoad::start(file.string());
        if (!load) {
            // The stored null makes holds() true, so a caller polling this path is not sent back
            // to the file.
            keep(assetPath, nullptr);
            return true;
        }
        loads_.emplace(assetPath, std::move(load));
        return false;
    }
    if (!loading->second->advance(kPreloadBandBytes))
        return false;
    std::unique_ptr<TextureLoad> load = std::move(loading->second);
    loads_.erase(loading);
    keep(assetPath, load->take());
    return true;
}

std::filesystem::path TextureCache::fileOf(const std::string& assetPath) {
    std::filesystem::path file = AssetFiles::instance().fullPath(assetPath);
    if (file.empty())
        Log::error("Image asset " + assetPath + " is not a valid asset name");
    return file;
}

const GlTexture* TextureCache::keep(const std::string& assetPath, std::unique_ptr<GlTexture> texture) {
    // Failures are remembered too, so a missing picture is reported once, not every frame.
    return textures_.emplace(assetPath, std::move(texture)).first->second.get();
}

// Matches by plain prefix, so the trailing slash matters: "res/HD" would also drop
// "res/HDR/a.png". Pointers handed out earlier for dropped textures dangle afterwards.
void TextureCache::release(const std::string& folder) {
    const auto under = [&folder](const auto& entry) { return entry.first.starts_with(folder); };
    std::erase_if(textures_, under);
    std::erase_if(loads_, under);
}

} // namespace engine
