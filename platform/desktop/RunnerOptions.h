#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// How the desktop runner was asked to run, from the command line.
struct RunnerOptions {
    bool headless = false;            // offscreen drawing, no window on screen
    std::filesystem::path scriptFile; // --script: drive the game from this file
    std::optional<int> monkeyEvents;  // --monkey: this many random touches, swipes and back presses
    bool fastFingers = false;         // --fast-fingers: the monkey also taps as fast as a quick player
    std::optional<int> frameWidth;    // --size, pixels
    std::optional<int> frameHeight;
    std::filesystem::path dataDirectory; // --data-dir; empty: the platform's convention
    std::optional<std::uint64_t> seed;   // --seed
    std::filesystem::path assetRoot;     // --assets; empty: the asset finder's search order
    bool fakePlatform = false;           // --fake-platform: canned answers from the platform bridge
    bool checkInvariants = false;        // --check-invariants: check the game's invariants every frame
    std::string date;                    // --date YYYY-MM-DD: the day the game believes it is
    bool showHelp = false;

    // Script and monkey runs use the virtual clock: one frame interval per frame, as fast as it goes.
    bool usesVirtualClock() const { return !scriptFile.empty() || monkeyEvents.has_value(); }
};
