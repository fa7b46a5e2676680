#pragma once

#include "engine/platform/Application.h"

// A small application for the runner's own end-to-end tests: the real screen model and sprite sheets,
// one scene of clipped tiles with labels, a trace line, a tap counter in the store and the back key.
class DemoApp : public engine::Application {
public:
    std::string windowTitle() const override { return "Tilecrest runner demo"; }
    engine::SurfaceAttributes surfaceAttributes() const override { return {}; }
    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;
};
