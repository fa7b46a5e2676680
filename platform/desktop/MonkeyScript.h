#pragma once

#include "ScriptCommand.h"

#include "engine/core/Size.h"

#include <cstdint>
#include <vector>

// Random play for robustness runs: taps, swipes and back presses at random places of the visible area,
// with short pauses between them. The same seed, area and mode give the same commands.
//
// With fast fingers the player is also quick: two taps inside one frame (half of them a double tap on one
// spot), a tap followed by more taps a frame or a few apart (landing while a scene slides in or a panel
// opens or closes), and a tap followed shortly by a press in the top-right corner (where "?" and the
// panels' close buttons sit).
class MonkeyScript {
public:
    // `events` events as script commands; each command's line is the number of its event (from 1).
    static std::vector<ScriptCommand> generate(int events, std::uint64_t seed, engine::Size visibleSize,
                                               bool fastFingers = false);
};
