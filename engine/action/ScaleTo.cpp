/*
 * Scales a node on both axes, blending from the factors read in start() to the stored end factors.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

Action* ScaleTo::clone() const {
    auto* copy = new ScaleTo(duration(), endX_, endY_);
    copyTimingTo(*copy);
    copy->autorelease();
    return copy;
}

void ScaleTo::apply(float progress) {
    // The blend can end a rounding error off, which would leave a scale such as 1 slightly wrong
    // for good, so the end factors are written as given.
    if (progress == 1.0f) {
        target()->setScale(endX_, endY_);
        return;
    }
    target()->setScale(startX_ + (endX_ - startX_) * progress, startY_ + (endY_ - startY_) * progress);
}

} // namespace engine
