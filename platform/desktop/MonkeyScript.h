#pragma once

#include "ScriptCommand.h"

#include "engine/core/Size.h"

#include <cstdint>
#include <memory>
#include <vector>

// Random play for robustness runs: taps, swipes and back presses at random places of the visible area,
// with short pauses between them. The same seed, area and mode give the same commands.
//
// With fast fingers the player is also quick: two taps inside one frame (half of them a double tap on one
// spot), a tap followed by more taps a frame or a few apart (landing while a scene slides in or a panel
// opens or closes), and a tap followed shortly by a press in the top-right corner (where "?" and the
// panels' close buttons sit).
//
// A long run takes its events a batch at a time into one buffer, so that its memory does not grow with
// its length.
class MonkeyScript {
public:
    MonkeyScript(std::uint64_t seed, engine::Size visibleSize, bool fastFingers = false);
    ~MonkeyScript();
    MonkeyScript(const MonkeyScript&) = delete;
    MonkeyScript& operator=(const MonkeyScript&) = delete;

    // Replaces `commands` with the next `events` events as script commands, carrying on where the last
    // batch ended; each command's line is the number of its event (from 1, counted over all batches).
    // The vector's storage is reused: a fresh megabyte-sized vector per batch, freed while the game's
    // own allocations sit above it, would leave the heap a little larger after every batch.
    void next(int events, std::vector<ScriptCommand>& commands);

    // `events` events from the start.
    static std::vector<ScriptCommand> generate(int events, std::uint64_t seed, engine::Size visibleSize,
                                               bool fastFingers = false);

private:
    class Builder;
    std::unique_ptr<Builder> builder_;
    bool fastFingers_ = false;
    int eventsMade_ = 0;
};
