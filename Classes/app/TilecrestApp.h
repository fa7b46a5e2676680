#pragma once

#include "app/ScreenArt.h"

#include "engine/platform/Application.h"

#include <string>

// The game's application object: sets up the screen model, picks the art size (again whenever a
// resize ends in another class), applies the stored sound setting and shows the splash scene, which
// loads the content.
class TilecrestApp : public engine::Application {
public:
    TilecrestApp() = default;

    std::string windowTitle() const override;
    std::string windowIcon() const override;
    engine::SurfaceAttributes surfaceAttributes() const override;
    // False when the content cannot be loaded (the reason is logged); no scene is shown then.
    bool onLaunched() override;
    // Only the frame loop stops and starts; the running scene keeps its state.
    void onBackground() override;
    void onForeground() override;

private:
    ScreenArt art_;
};
