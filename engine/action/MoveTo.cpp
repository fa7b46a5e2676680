/*
 * Slides a node in a straight line from the position read in start() to the destination,
 * optionally rounding the offset to whole steps.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 destination) {
    auto* action = new MoveTo(duration, destination);
    action->autorelease();
    return action;
}

MoveTo* MoveTo::inStepsOf(float step) {
    step_ = step > 0.0f ? step : 0.0f;
    return this;
}

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    start_ = target->position();
}

Action* MoveTo::clone() const {
    auto* copy = new MoveTo(duration(), destination_);
    // copyTimingTo carries only the easing, so the step is copied here.
    copy->step_ = step_;
    copyTimingTo(*copy);
    copy->autorelease();
    return copy;
}

void MoveTo::apply(float progress) {
    if (progress == 1.0f) {
        target()->setPosition(destination_);
        return;
    }
    Vec2 offset = (destination_ - start_) * progress;
    // With a step of 0.5, an offset of 1.3 is 2.6 steps, rounds to 3 and gives 1.5.
    if (step_ > 0.0f)
        offset = Vec2(std::round(offset.x / step_) * step_, std::round(offset.y / step_) * step_);
    target()->setPosition(start_ + offset);
}

} // namespace engine
