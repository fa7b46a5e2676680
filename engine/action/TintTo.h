#pragma once

#include "engine/action/TimedAction.h"
#include "engine/core/Color.h"

namespace engine {

// Changes the target's colour from its value at start to `color`.
class TintTo : public TimedAction {
public:
    static TintTo* create(float duration, Color3B color);
    void start(Node* target) override;
    Action* clone() const override;

protected:
    TintTo(float duration, Color3B color) : TimedAction(duration), end_(color) {}
    void apply(float progress) override;

private:
    Color3B start_;
    Color3B end_;
};

} // namespace engine
