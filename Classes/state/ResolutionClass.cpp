#include "state/ResolutionClass.h"

namespace {

constexpr float designHeight = 960.0f;
// Art heights of the three classes; the upper bounds of SD and HD are the next smaller art height.
constexpr float smallArtHeight = 512.0f;
constexpr float mediumArtHeight = 1024.0f;
constexpr float largeArtHeight = 2048.0f;

} // namespace

ResolutionClass ResolutionClass::forFrameHeight(float frameHeight) {
    if (frameHeight > mediumArtHeight)
        return {"HDR", largeArtHeight / designHeight};
    if (frameHeight > smallArtHeight)
        return {"HD", mediumArtHeight / designHeight};
    return {"SD", smallArtHeight / designHeight};
}

std::string ResolutionClass::pictureFolder() const {
    return "res/" + folder + "/";
}

std::string ResolutionClass::spriteSheet() const {
    return pictureFolder() + "sprite.plist";
}
