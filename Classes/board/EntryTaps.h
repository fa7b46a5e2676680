#pragma once

#include <vector>

// Which tiles of a board's entry play their landing tap. The tiles land at random moments within a
// fraction of a second; a tap each would pile up to a dozen or more at once, as loud as a win. A tile
// lands silently while `mostAtOnce` taps that started less than `tapSeconds` before it still sound.
// One flag per landing time, in the order given.
std::vector<bool> audibleEntryTaps(const std::vector<float>& landingTimes, float tapSeconds, int mostAtOnce);
