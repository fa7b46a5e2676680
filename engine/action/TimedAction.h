#pragma once

#include "engine/action/Action.h"
#include "engine/action/Easing.h"

#include <cstdint>

namespace engine {

// An action with a fixed duration that maps elapsed time to progress in [0, 1], optionally through an
// easing curve. Subclasses implement `apply(progress)`; the last step always applies exactly 1, so every
// timed action ends exactly on its target value.
class TimedAction : public Action {
public:
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }

    // Sets the timing curve; returns this for chaining, e.g. MoveTo::create(...)->eased(Easing::backOut()).
    TimedAction* eased(Easing easing);
    Easing easing() const { return easing_; }

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Time left over by the step that finished the action; sequences pass it on to the next part.
    float overshoot() const { return overshoot_; }

protected:
    explicit TimedAction(float duration);
    // Progress after easing, 0 at start and exactly 1 at the end.
    virtual void apply(float progress) = 0;
    // Copies timing settings into a clone.
    void copyTimingTo(TimedAction& other) const { other.easing_ = easing_; }
    // For composites that do their own stepping: reports the time left over when they finish.
    void setOvershoot(float seconds) { overshoot_ = seconds; }
    // A byte channel (opacity, colour) part way from `from` to `to`, rounded and kept in 0..255 (eased
    // progress may overshoot).
    static std::uint8_t interpolateByte(std::uint8_t from, std::uint8_t to, float progress);

private:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    float overshoot_ = 0.0f;
    bool started_ = false;
    bool done_ = false;
    Easing easing_;
};

} // namespace engine
