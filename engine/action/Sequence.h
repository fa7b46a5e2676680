#pragma once

#include "engine/action/TimedAction.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs timed actions one after the other; each part starts (and takes its start values) only when the
// one before it is done. Time left over by one part flows into the next within the same step.
class Sequence : public TimedAction {
public:
    static Sequence* create(std::initializer_list<TimedAction*> actions);
    static Sequence* create(const std::vector<TimedAction*>& actions);

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Action* clone() const override;

protected:
    explicit Sequence(const std::vector<TimedAction*>& actions);
    void apply(float) override {}

private:
    std::vector<RefPtr<TimedAction>> actions_;
    std::size_t current_ = 0;
};

} // namespace engine
