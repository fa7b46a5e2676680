#pragma once

namespace engine {

// One key going down, as the keyboard play of a game needs it: the keys that move and press, and the
// letter or sign a key types.
struct KeyPress {
    enum class Code { Tab, Up, Down, Left, Right, Return, Space, Backspace, Escape, Character, Other };

    Code code = Code::Other;
    bool shift = false;
    // Character: the letter in upper case, or the sign typed ('?').
    char character = 0;
};

} // namespace engine
