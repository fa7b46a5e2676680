#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

namespace engine {

const GlTexture* TextureCache::texture(const std::string& assetPath) {
    const auto found = textures_.find(assetPath);
    if (found != textures_.end())
        return found->second.get();

    std::unique_ptr<GlTexture> loaded;
    const std::filesystem::path file = AssetFiles::instance().fullPath(assetPath);
    if (file.empty())
        Log::error("Image asset " + assetPath + " is not a valid asset name");
    else
        loaded = GlTexture::fromFile(file.string());
    // Failures are remembered too, so a missing picture is reported once, not every frame.
    return textures_.emplace(assetPath, std::move(loaded)).first->second.get();
}

void TextureCache::release(const std::string& folder) {
    std::erase_if(textures_, [&folder](const auto& entry) { return entry.first.starts_with(folder); });
}

} // namespace engine
