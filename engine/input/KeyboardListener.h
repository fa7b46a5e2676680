#pragma once

#include "engine/core/RefCounted.h"

#include <functional>

namespace engine {

enum class Key { Back, Other };

// Receives key releases; the game cares only about the device's back key (Escape on the desktop).
class KeyboardListener : public RefCounted {
public:
    static KeyboardListener* create();

    std::function<void(Key)> onKeyReleased;

protected:
    KeyboardListener() = default;
};

} // namespace engine
