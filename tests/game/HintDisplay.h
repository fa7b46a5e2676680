#pragma once

#include "hints/IHint.h"

#include "engine/scene/Layer.h"

namespace tilecrest_test {

// A stand-in for a scene that shows the hint count: it counts the refreshes it is asked for.
class HintDisplay : public engine::Layer, public IHint {
public:
    static HintDisplay* create() {
        auto* display = new HintDisplay();
        display->initLayer();
        display->autorelease();
        return display;
    }

    void updateHint() override { ++updates; }

    int updates = 0;

protected:
    HintDisplay() = default;
};

} // namespace tilecrest_test
