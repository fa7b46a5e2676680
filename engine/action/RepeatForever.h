#pragma once

#include "engine/action/Action.h"
#include "engine/action/TimedAction.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Restarts a timed action every time it is done, until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(TimedAction* action);

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* clone() const override;

protected:
    explicit RepeatForever(TimedAction* action);

private:
    RefPtr<TimedAction> action_;
};

} // namespace engine
