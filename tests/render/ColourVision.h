#pragma once

#include "engine/core/Color.h"

namespace tilecrest_test {

// Dichromat vision as Machado, Oliveira and Fernandes (2009) model it at full severity, applied to
// linear RGB, and colour difference as CIEDE2000 in CIELAB under D65.
enum class Dichromacy { Protanopia, Deuteranopia, Tritanopia };

const char* nameOf(Dichromacy kind);
// The colour as a viewer with `kind` of dichromacy sees it, as sRGB bytes (alpha kept).
engine::Color4B simulate(engine::Color4B colour, Dichromacy kind);

struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};
Lab toLab(engine::Color4B colour);
double ciede2000(const Lab& first, const Lab& second);

} // namespace tilecrest_test
