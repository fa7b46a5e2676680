#pragma once

#include "engine/core/Size.h"

#include <optional>
#include <string>

namespace engine {

// Facts about image files that layout needs without a GPU.
class ImageFile {
public:
    // Pixel size of the image at `assetPath` (PNG), read from its header; nothing if unreadable.
    static std::optional<Size> pixelSize(const std::string& assetPath);
};

} // namespace engine
