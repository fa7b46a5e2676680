#pragma once

#include "engine/render/GlTexture.h"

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
    // Drops the textures of the assets under `folder` (e.g. "res/HDR/"); one asked for again loads again.
    void release(const std::string& folder);
    void clear() { textures_.clear(); }

private:
    std::map<std::string, std::unique_ptr<GlTexture>> textures_;
};

} // namespace engine
