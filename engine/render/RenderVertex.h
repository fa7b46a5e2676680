#pragma once

#include <cstdint>

namespace engine {

// One vertex of the batched geometry, as the batch shader reads it.
struct RenderVertex {
    float x = 0.0f, y = 0.0f; // design points
    float u = 0.0f, v = 0.0f; // texture coordinate (ignored when untextured)
    // Premultiplied colour: rgb already scaled by a.
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    // Where the vertex lies in the clipping mask picture: (maskX, maskY) from 0 to 1 inside the
    // picture's rectangle, (maskU, maskV) the texture coordinate of that place.
    float maskX = 0.0f, maskY = 0.0f, maskU = 0.0f, maskV = 0.0f;
    float textureSlot = -1.0f; // texture unit of the batch, -1 for plain colour
    float maskSlot = -1.0f;    // 0 when clipped by the batch's mask texture, -1 when not
    // Alpha must be greater than this to be drawn: the mask's when masked, else the texel's own (a
    // piece clipped to its own picture's shape); -1 keeps everything.
    float maskThreshold = -1.0f;
    float maskInverted = 0.0f; // 1 keeps what lies outside the window instead
};

} // namespace engine
