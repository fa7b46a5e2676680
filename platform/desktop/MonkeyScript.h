#pragma once

#include "ScriptCommand.h"

#include "engine/core/Size.h"

#include <cstdint>
#include <vector>

// Random play for robustness runs: taps, swipes and back presses at random places of the visible area,
// with short pauses between them. The same seed and area give the same commands.
class MonkeyScript {
public:
    // `events` events as script commands; each command's line is the number of its event (from 1).
    static std::vector<ScriptCommand> generate(int events, std::uint64_t seed, engine::Size visibleSize);
};
