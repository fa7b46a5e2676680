/*
 * Moves a node by blending between the position read in start() and a fixed destination.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 destination) {
    auto* action = new MoveTo(duration, destination);
    action->autorelease();
    return action;
}

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    start_ = target->position();
}

Action* MoveTo::clone() const {
    auto* copy = new MoveTo(duration(), destination_);
    copyTimingTo(*copy);
    copy->autorelease();
    return copy;
}

void MoveTo::apply(float progress) {
    // In floats, start + (end - start) * 1 can miss the end by a rounding error, so the finishing
    // step writes it directly.
    if (progress == 1.0f) {
        target()->setPosition(destination_);
        return;
    }
    target()->setPosition(start_ + (destination_ - start_) * progress);
}

} // namespace engine
