#pragma once

#include "engine/action/TimedAction.h"

namespace engine {

// Waits for a while; used inside sequences.
class Delay : public TimedAction {
public:
    static Delay* create(float seconds);
    Action* clone() const override;

protected:
    explicit Delay(float seconds) : TimedAction(seconds) {}
    void apply(float) override {}
};

} // namespace engine
