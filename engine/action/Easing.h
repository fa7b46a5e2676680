#pragma once

namespace engine {

// A timing curve: maps linear progress t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1.
struct Easing {
    enum class Kind { Linear, BackIn, BackOut, SineIn, SineOut, In, Out };

    Kind kind = Kind::Linear;
    float rate = 1.0f; // only for In (t^rate) and Out (t^(1/rate))

    static constexpr Easing linear() { return {Kind::Linear, 1.0f}; }
    // Pulls back a little before moving (overshoot 1.70158).
    static constexpr Easing backIn() { return {Kind::BackIn, 1.0f}; }
    // Overshoots a little past the target before settling (overshoot 1.70158).
    static constexpr Easing backOut() { return {Kind::BackOut, 1.0f}; }
    static constexpr Easing sineIn() { return {Kind::SineIn, 1.0f}; }
    static constexpr Easing sineOut() { return {Kind::SineOut, 1.0f}; }
    static constexpr Easing in(float r) { return {Kind::In, r}; }
    static constexpr Easing out(float r) { return {Kind::Out, r}; }

    float apply(float t) const;
};

} // namespace engine
