/*
 * A composite that inherits a duration and overshoot from TimedAction but replaces its stepping.
 */
#pragma once

#include "engine/action/TimedAction.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs timed actions together; done when the longest is done.
class Parallel : public TimedAction {
public:
    static Parallel* create(std::initializer_list<TimedAction*> actions);

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Action* clone() const override;

protected:
    explicit Parallel(const std::vector<TimedAction*>& actions);
    // The base step() is what calls apply(); the override here drives the parts instead, so there
    // is nothing to do.
    void apply(float) override {}

private:
    std::vector<RefPtr<TimedAction>> actions_;
};

} // namespace engine
