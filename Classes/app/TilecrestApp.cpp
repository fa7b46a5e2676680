#include "app/TilecrestApp.h"

#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "scenes/KeyboardPlay.h"
#include "scenes/SplashScene.h"
#include "state/ResolutionClass.h"
#include "state/SaveData.h"

#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

std::string TilecrestApp::windowTitle() const {
    return "Tilecrest";
}

// Drawn by tools/make_art.py at every icon size; window managers scale this one to what they show.
std::string TilecrestApp::windowIcon() const {
    return "icons/tilecrest-128.png";
}

engine::SurfaceAttributes TilecrestApp::surfaceAttributes() const {
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    // Nothing is drawn with depth; the stencil clips the board.
    attributes.depthBits = 0;
    attributes.stencilBits = 8;
    return attributes;
}

bool TilecrestApp::onLaunched() {
    engine::Director& director = engine::Director::instance();
    director.setFrameInterval(1.0f / 60.0f);
    director.setDesignResolution(engine::Size(640.0f, 960.0f));
    // The screen rule every scene and widget relies on: the visible area is always 640 points wide, so
    // text sized in points fits across it as on a 2:3 screen, and it is as tall as the screen's shape
    // gives, from 960 points (2:3) to 1493 (9:21), so layout that follows the visible height only
    // spreads out. Wider screens (tablets, a landscape window) and still taller ones show it whole: the
    // renderer carries the scene's edges on across bars at the sides; bars above and below are in the
    // background's darkest colour.
    director.setTallestShape(9.0f / 21.0f);
    director.setBarColor(engine::Color4B{56, 28, 48, 255});
    // A window or screen that changed shape gets the scene on stage laid out again for it, and the art
    // of its class.
    director.setResizeEndedHandler([this](engine::Size frame) { art_.frameResized(frame); });

    // Only the frame height picks the art: a wide and a narrow screen of one height use the same.
    if (!art_.use(ResolutionClass::forFrameHeight(director.frameSize().height)))
        return false;

    // The first use of SaveData writes the first-run defaults.
    SaveData* saveData = SaveData::getInstance();
    // A player who switched sound off stays unheard after a restart.
    engine::SoundEffects::instance().setVolume(saveData->soundOnOff.asBool() ? 1.0f : 0.0f);

    // The splash loads the content while it is set up; without the levels or the word lists there is
    // no game to show, only a board that cannot be played.
    engine::Scene* splash = SplashScene::createScene();
    if (!splash) {
        engine::Log::error("The splash scene could not be set up");
        return false;
    }
    if (!LevelJSON::getInstance()->isLoaded() || !WordLists::getInstance()->isLoaded())
        return false;
    director.runWithScene(splash);
    KeyboardPlay::instance().install();
    return true;
}

void TilecrestApp::onBackground() {
    engine::Director::instance().stopAnimation();
}

void TilecrestApp::onForeground() {
    engine::Director::instance().startAnimation();
}
