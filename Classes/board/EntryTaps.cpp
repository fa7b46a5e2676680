/*
 * Picks the taps to be heard by walking the landings in time order with a window of those still
 * sounding, then flags each by its original index.
 */
#include "board/EntryTaps.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

std::vector<bool> audibleEntryTaps(const std::vector<float>& landingTimes, float tapSeconds, int mostAtOnce) {
    std::vector<std::size_t> order(landingTimes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&landingTimes](std::size_t a, std::size_t b) {
        return landingTimes[a] < landingTimes[b];
    });
    std::vector<bool> audible(landingTimes.size(), false);
    std::vector<float> sounding; // start times of the taps heard so far, earliest first
    for (std::size_t index : order) {
        const float at = landingTimes[index];
        sounding.erase(std::remove_if(sounding.begin(), sounding.end(),
                                      [at, tapSeconds](float start) { return at - start >= tapSeconds; }),
                       sounding.end());
        // With 0.14 s and three at once, landings at 0.10, 0.12, 0.20, 0.22 and 0.25 silence only
        // 0.22. A silent landing takes no place.
        if (static_cast<int>(sounding.size()) < mostAtOnce) {
            audible[index] = true;
            sounding.push_back(at);
        }
    }
    return audible;
}
