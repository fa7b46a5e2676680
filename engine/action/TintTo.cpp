/*
 * Tints a node by blending red, green and blue separately from the colour read in start() to the
 * end colour.
 */
#include "engine/action/TintTo.h"

#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, Color3B color) {
    auto* action = new TintTo(duration, color);
    action->autorelease();
    return action;
}

void TintTo::start(Node* target) {
    TimedAction::start(target);
    start_ = target->color();
}

Action* TintTo::clone() const {
    auto* copy = new TintTo(duration(), end_);
    copyTimingTo(*copy);
    copy->autorelease();
    return copy;
}

void TintTo::apply(float progress) {
    // From 200 to 100 at progress 0.25 a channel becomes 175; an overshooting curve is clamped per
    // channel.
    target()->setColor({interpolateByte(start_.r, end_.r, progress),
                        interpolateByte(start_.g, end_.g, progress),
                        interpolateByte(start_.b, end_.b, progress)});
}

} // namespace engine
