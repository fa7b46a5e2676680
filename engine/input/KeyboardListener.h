#pragma once

#include "engine/core/RefCounted.h"
#include "engine/input/KeyPress.h"

#include <functional>

namespace engine {

enum class Key { Back, Other };

// Receives key releases of the device's back key (Escape on the desktop), and, from a keyboard, every
// key going down; a press handler that returns true has used the key (it goes no further).
class KeyboardListener : public RefCounted {
public:
    static KeyboardListener* create();

    std::function<void(Key)> onKeyReleased;
    std::function<bool(const KeyPress&)> onKeyPressed;

protected:
    KeyboardListener() = default;
};

} // namespace engine
