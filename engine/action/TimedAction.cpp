#include "engine/action/TimedAction.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame times add up with rounding error (90 frames of 1/60 s fall a hair short of 1.5 s); an action
// this close to its end is over now, not one frame late.
constexpr float endTolerance = 1e-4f;

} // namespace

TimedAction::TimedAction(float duration) : duration_(std::max(duration, 0.0f)) {}

TimedAction* TimedAction::eased(Easing easing) {
    easing_ = easing;
    return this;
}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0f;
    overshoot_ = 0.0f;
    started_ = true;
    done_ = false;
}

void TimedAction::step(float dt) {
    if (!started_ || done_)
        return;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - endTolerance) {
        // The last step lands exactly on the target value, whatever the curve or the frame times.
        overshoot_ = std::max(elapsed_ - duration_, 0.0f);
        elapsed_ = duration_;
        done_ = true;
        apply(1.0f);
        return;
    }
    apply(easing_.apply(elapsed_ / duration_));
}

bool TimedAction::isDone() const {
    return done_;
}

std::uint8_t TimedAction::interpolateByte(std::uint8_t from, std::uint8_t to, float progress) {
    const float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * progress;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace engine
