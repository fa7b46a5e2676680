#pragma once

#include "engine/core/RefCounted.h"
#include "engine/input/Touch.h"

#include <functional>

namespace engine {

// Receives touches one at a time. A listener that returns true from onTouchBegan claims that touch and
// gets its moved, ended and cancelled events; if it also swallows, listeners after it never see the
// touch. Register it with the EventDispatcher.
class TouchListener : public RefCounted {
public:
    static TouchListener* create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool swallowsTouches() const { return swallowTouches_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    TouchListener() = default;

private:
    bool swallowTouches_ = false;
    bool enabled_ = true;
};

} // namespace engine
