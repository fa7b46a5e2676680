/*
 * Factory and clone return autoreleased objects, so whoever keeps one must retain it.
 */
#include "engine/action/Delay.h"

namespace engine {

Delay* Delay::create(float seconds) {
    auto* action = new Delay(seconds);
    action->autorelease();
    return action;
}

Action* Delay::clone() const {
    auto* copy = new Delay(duration());
    copy->autorelease();
    return copy;
}

} // namespace engine
