#include "engine/action/RepeatForever.h"

#include "engine/core/Log.h"

namespace engine {

RepeatForever::RepeatForever(TimedAction* action) : action_(action) {}

RepeatForever* RepeatForever::create(TimedAction* action) {
    if (!action) {
        Log::error("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    action_->start(target);
}

void RepeatForever::step(float dt) {
    Node* owner = target();
    if (!owner)
        return;
    action_->step(dt);
    // Restart as often as this step's time allows, so the rhythm does not drift with the frame rate.
    // A zero-length action runs once per step.
    while (target() == owner && action_->isDone()) {
        const float leftover = action_->overshoot();
        action_->start(owner);
        if (action_->duration() <= 0.0f || leftover <= 0.0f)
            break;
        action_->step(leftover);
    }
}

void RepeatForever::stop() {
    if (action_->target())
        action_->stop();
    Action::stop();
}

Action* RepeatForever::clone() const {
    auto* copy = new RepeatForever(static_cast<TimedAction*>(action_->clone()));
    copy->autorelease();
    return copy;
}

} // namespace engine
