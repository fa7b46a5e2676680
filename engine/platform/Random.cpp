#include "engine/platform/Random.h"

#include <chrono>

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

int Random::intInRange(int low, int high) {
    if (low >= high)
        return low;
    return std::uniform_int_distribution<int>(low, high)(generator_);
}

float Random::realInRange(float low, float high) {
    if (!(low < high))
        return low;
    // uniform_real_distribution may round up to `high` in float; redraw to keep the range half-open.
    std::uniform_real_distribution<float> distribution(low, high);
    float value = distribution(generator_);
    while (value >= high)
        value = distribution(generator_);
    return value;
}

} // namespace engine
