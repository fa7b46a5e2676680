#pragma once

#include "app/ScreenArt.h"
#include "scenes/SplashScene.h"
#include "state/ResolutionClass.h"

#include "engine/core/RefPtr.h"
#include "engine/platform/Application.h"

#include <string>

// The game's application object: sets up the screen model, picks the art size (again whenever a
// resize ends in another class) and shows the splash scene; then loads the art and the content and
// applies the stored sound setting.
class TilecrestApp : public engine::Application {
public:
    TilecrestApp() = default;

    std::string windowTitle() const override;
    std::string windowIcon() const override;
    engine::SurfaceAttributes surfaceAttributes() const override;
    // Shows the splash; reads no stored value. False when it cannot be set up (logged).
    bool onLaunched() override;
    // The sprite sheet, the first-run defaults, the sound setting, the sounds and the content. False
    // when the art or the content cannot be loaded (the reason is logged); the splash then stays.
    bool finishLaunch() override;
    // Only the frame loop stops and starts; the running scene keeps its state.
    void onBackground() override;
    void onForeground() override;

private:
    ScreenArt art_;
    // The art class of the frame at launch, put in use by finishLaunch.
    ResolutionClass launchArt_;
    // The splash, until it is told that the launch has finished.
    engine::RefPtr<SplashScene> splash_;
};
