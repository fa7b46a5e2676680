#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(Random, IntegersCoverTheClosedRange) {
    Random& random = Random::instance();
    random.seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.intInRange(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u); // both ends included
    EXPECT_EQ(random.intInRange(5, 5), 5);
    EXPECT_EQ(random.intInRange(5, 1), 5);
    // The widest range takes every int without overflowing the span.
    for (int i = 0; i < 100; ++i)
        random.intInRange(INT_MIN, INT_MAX);
}

TEST(Random, RealsStayInTheHalfOpenRange) {
    Random& random = Random::instance();
    random.seed(7);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.realInRange(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    // A range so narrow that rounding would often hit the upper end.
    const float low = 1.0f;
    const float high = std::nextafter(low, 2.0f);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(random.realInRange(low, high), low);
    EXPECT_EQ(random.realInRange(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random& random = Random::instance();
    auto draw = [&random] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(random.intInRange(0, 1000)));
            values.push_back(random.realInRange(-1.0f, 1.0f));
        }
        return values;
    };
    random.seed(42);
    const std::vector<float> first = draw();
    random.seed(42);
    EXPECT_EQ(draw(), first);
    random.seed(43);
    EXPECT_NE(draw(), first);
}

// The desktop (libstdc++), the browser and Android (libc++) must deal the same boards from one seed:
// these are the draws of seed 7 on every build, the generator being the standard's mt19937_64.
TEST(Random, SeedGivesTheSameDrawsOnEveryBuild) {
    Random& random = Random::instance();
    random.seed(7);
    EXPECT_EQ(random.intInRange(0, 1000), 792);
    EXPECT_EQ(random.intInRange(0, 1000), 326);
    EXPECT_EQ(random.intInRange(0, 1000), 911);
    EXPECT_FLOAT_EQ(random.realInRange(-1.0f, 1.0f), 0.78382635f);
}

} // namespace
