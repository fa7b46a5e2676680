/*
 * Fades a node from the opacity read in start() to the stored end value; each step blends the two,
 * and a clone carries duration, end value and easing but no progress.
 */
#include "engine/action/FadeTo.h"

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    start_ = target->opacity();
}

Action* FadeTo::clone() const {
    auto* copy = new FadeTo(duration(), end_);
    copyTimingTo(*copy);
    copy->autorelease();
    return copy;
}

void FadeTo::apply(float progress) {
    target()->setOpacity(interpolateByte(start_, end_, progress));
}

} // namespace engine
