#pragma once

#include "engine/action/TimedAction.h"

#include <functional>

namespace engine {

// Calls a function once, at once; used inside sequences.
class Callback : public TimedAction {
public:
    static Callback* create(std::function<void()> function);
    Action* clone() const override;

protected:
    explicit Callback(std::function<void()> function);
    void apply(float progress) override;

private:
    std::function<void()> function_;
};

} // namespace engine
