#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <string>

namespace engine {

// Where a picture lives inside an image file, in pixels of that file.
//  - `textureFile`: asset path of the image (the sheet, or the picture's own file).
//  - `rect`: the frame's rectangle in the image, origin at the image's top-left, y down. `rect.size` is
//    the picture's upright (trimmed) size; when `rotated` is set the picture is stored turned 90 degrees
//    clockwise, so in the image it covers rect.size.height x rect.size.width pixels.
//  - `offset`: shift of the trimmed picture's centre from the centre of the untrimmed source, pixels,
//    y up.
//  - `sourceSize`: the untrimmed picture's size in pixels; the sprite's content size is this divided by
//    the content scale factor.
struct SpriteFrame {
    std::string textureFile;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;

    bool isValid() const { return !textureFile.empty(); }
};

} // namespace engine
