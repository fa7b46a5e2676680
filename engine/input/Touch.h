#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// One finger. Locations are design points of the whole design area (origin bottom-left, y up): the
// visible area starts at the director's visible origin, not necessarily at (0, 0).
struct Touch {
    int id = 0;
    Vec2 location;         // where the finger is now
    Vec2 previousLocation; // where it was at the event before this one (== location at touch-began)
    Vec2 startLocation;    // where it went down
};

} // namespace engine
