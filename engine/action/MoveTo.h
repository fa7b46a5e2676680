#pragma once

#include "engine/action/TimedAction.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves the target's position from where it is when the action starts to `destination`.
class MoveTo : public TimedAction {
public:
    static MoveTo* create(float duration, Vec2 destination);
    // Moves in whole steps of `step` (e.g. one frame pixel in points) from the start, landing on the
    // destination at the end: a slow move then changes the picture only on the frames it crosses a
    // step, and the frames between draw nothing. Returns this for chaining.
    MoveTo* inStepsOf(float step);
    void start(Node* target) override;
    Action* clone() const override;

protected:
    MoveTo(float duration, Vec2 destination) : TimedAction(duration), destination_(destination) {}
    void apply(float progress) override;

private:
    Vec2 start_;
    Vec2 destination_;
    float step_ = 0.0f; // 0: moves continuously
};

} // namespace engine
