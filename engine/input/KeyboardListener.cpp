/*
 * Creates listeners already autoreleased, so whoever keeps one must retain it.
 */
#include "engine/input/KeyboardListener.h"

namespace engine {

KeyboardListener* KeyboardListener::create() {
    auto* listener = new KeyboardListener();
    listener->autorelease();
    return listener;
}

} // namespace engine
