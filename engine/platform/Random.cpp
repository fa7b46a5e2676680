#include "engine/platform/Random.h"

#include <chrono>
#include <limits>

namespace engine {

Random& Random::instance() {
    static Random random;
    return random;
}

Random::Random()
    : generator_(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void Random::seed(std::uint64_t value) {
    generator_.seed(value);
}

// The standard distributions are the library's own and differ between libstdc++ and libc++ (the
// Android and browser builds): drawn here from the generator's bits, a seed deals the same boards on
// every build.
int Random::intInRange(int low, int high) {
    if (low >= high)
        return low;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Draws past the last whole run of `span` values are drawn again, so every value is as likely.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t lastAccepted = kLargest - (kLargest % span + 1) % span;
    std::uint64_t draw = generator_();
    while (draw > lastAccepted)
        draw = generator_();
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::realInRange(float low, float high) {
    if (!(low < high))
        return low;
    // 24 bits, a float's whole precision, give a fraction in [0, 1); scaled into the range it may still
    // round up to `high`: draw again to keep the range half-open.
    const auto draw = [this, low, high] {
        const float fraction = static_cast<float>(generator_() >> 40) * 0x1.0p-24f;
        return low + fraction * (high - low);
    };
    float value = draw();
    while (value >= high)
        value = draw();
    return value;
}

} // namespace engine
