#include "engine/action/Callback.h"

#include <utility>

namespace engine {

Callback::Callback(std::function<void()> function) : TimedAction(0.0f), function_(std::move(function)) {}

Callback* Callback::create(std::function<void()> function) {
    auto* action = new Callback(std::move(function));
    action->autorelease();
    return action;
}

Action* Callback::clone() const {
    auto* copy = new Callback(function_);
    copyTimingTo(*copy);
    copy->autorelease();
    return copy;
}

// A zero-length action is applied exactly once per start, on its first step.
void Callback::apply(float) {
    if (function_)
        function_();
}

} // namespace engine
