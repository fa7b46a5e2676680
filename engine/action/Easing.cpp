#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float backOvershoot = 1.70158f;
constexpr float halfPi = std::numbers::pi_v<float> * 0.5f;

} // namespace

float Easing::apply(float t) const {
    // The curves meet their ends exactly; pin them so rounding cannot leave a node a hair off.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (kind) {
    case Kind::Linear:
        return t;
    case Kind::BackIn:
        return t * t * ((backOvershoot + 1.0f) * t - backOvershoot);
    case Kind::BackOut: {
        const float u = t - 1.0f;
        return u * u * ((backOvershoot + 1.0f) * u + backOvershoot) + 1.0f;
    }
    case Kind::SineIn:
        return 1.0f - std::cos(t * halfPi);
    case Kind::SineOut:
        return std::sin(t * halfPi);
    case Kind::In:
        return std::pow(t, rate);
    case Kind::Out:
        return std::pow(t, 1.0f / rate);
    }
    return t;
}

} // namespace engine
