#pragma once

#include "engine/action/TimedAction.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity from its value at start to `opacity`.
class FadeTo : public TimedAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void start(Node* target) override;
    Action* clone() const override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : TimedAction(duration), end_(opacity) {}
    void apply(float progress) override;

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_ = 255;
};

} // namespace engine
