#pragma once

#include "engine/core/Vec2.h"

#include <string>

// One step of a runner script (or of a monkey run).
struct ScriptCommand {
    enum class Kind {
        Wait,
        Down,
        Move,
        Up,
        Back,
        Shot,
        Store,
        ExpectStore,
        SetStore,
        Quit,
        Layout,
        Resize,
        Click,
        Key,
        Board,
        Verdict
    };

    Kind kind = Kind::Quit;
    int line = 0;         // where it stands in the script, for messages
    float seconds = 0.0f; // Wait
    engine::Vec2 point;   // Down, Move, Up: design points of the visible area, origin bottom-left;
                          // Click: window units, origin top-left; Resize: the window's new size
    std::string path;     // Shot, Layout
    std::string key;      // Store, ExpectStore, SetStore; Key: SDL's key name, "Shift+" before it for Shift
    std::string value;    // ExpectStore, SetStore
};
