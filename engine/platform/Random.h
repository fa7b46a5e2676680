#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random-number generator of the engine and the game. Seeded from the clock unless seed() is
// called (the runner's --seed flag), so runs can be reproduced exactly.
class Random {
public:
    static Random& instance();

    void seed(std::uint64_t value);
    // Uniform integer in [low, high], both included. low > high gives low.
    int intInRange(int low, int high);
    // Uniform real in [low, high).
    float realInRange(float low, float high);

private:
    Random();
    std::mt19937_64 generator_;
};

} // namespace engine
