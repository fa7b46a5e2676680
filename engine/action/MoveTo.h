#pragma once

#include "engine/action/TimedAction.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves the target's position from where it is when the action starts to `destination`.
class MoveTo : public TimedAction {
public:
    static MoveTo* create(float duration, Vec2 destination);
    void start(Node* target) override;
    Action* clone() const override;

protected:
    MoveTo(float duration, Vec2 destination) : TimedAction(duration), destination_(destination) {}
    void apply(float progress) override;

private:
    Vec2 start_;
    Vec2 destination_;
};

} // namespace engine
