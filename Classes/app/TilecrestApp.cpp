#include "app/TilecrestApp.h"

#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "scenes/KeyboardPlay.h"
#include "state/Languages.h"
#include "state/PlaySession.h"
#include "state/ResolutionClass.h"
#include "state/SaveData.h"

#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

const char* const soundEffects[] = {
    "sound/button_touch.wav",    "sound/correct_spell.wav",    "sound/slider_open.mp3",
    "sound/slider_close.mp3",    "sound/tile_appear_each.mp3", "sound/letter_select_1.mp3",
    "sound/toggle.wav",          "sound/wrong_spell.wav",      "sound/letter_hint.wav",
    "sound/xp_earned.wav",       "sound/level_complete.wav",   "sound/back.mp3",
    "sound/puzzle_solved.wav",   "sound/other_spot.wav",       "sound/bonus_word.wav",
    "sound/letter_select_2.mp3", "sound/letter_select_3.mp3",  "sound/letter_select_4.mp3",
    "sound/letter_select_5.mp3", "sound/letter_select_6.mp3",  "sound/letter_select_7.mp3",
    "sound/letter_select_8.mp3",
};

void preloadSounds() {
    engine::SoundEffects& sounds = engine::SoundEffects::instance();
    for (const char* sound : soundEffects)
        sounds.preload(sound);
}

// In this order; the level catalogue reports its own failure. The daily boards, the largest file and one
// the game can do without, follow once the splash has been drawn.
bool loadContent() {
    Languages::getInstance()->init(0);
    WordLists::getInstance()->init(0);
    WordLists::getInstance()->initCommon();
    LevelJSON::getInstance()->init(0);
    return LevelJSON::getInstance()->isLoaded() && WordLists::getInstance()->isLoaded();
}

} // namespace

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

    // Only the frame height picks the art: a wide and a narrow screen of one height use the same. The
    // splash is laid out at its scale; its sheet is loaded with the rest (finishLaunch).
    launchArt_ = ResolutionClass::forFrameHeight(director.frameSize().height);
    director.setContentScaleFactor(launchArt_.contentScaleFactor);
    // No art is in use until then.
    PlaySession::current().resourceFolder.clear();

    // The splash needs neither the art nor the content nor a stored value: its first frame comes
    // before any of them is read, and it shows home only once they are.
    SplashScene* splash = SplashScene::create();
    if (!splash) {
        engine::Log::error("The splash scene could not be set up");
        return false;
    }
    splash_ = splash;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(splash);
    director.runWithScene(scene);
    KeyboardPlay::instance().install();
    return true;
}

bool TilecrestApp::finishLaunch() {
    // A resize that ended in another class since the launch may have put that class's art in use.
    if (PlaySession::current().resourceFolder.empty() && !art_.use(launchArt_))
        return false;
    // The first use of SaveData writes the first-run defaults.
    SaveData* saveData = SaveData::getInstance();
    // A player who switched sound off stays unheard after a restart.
    engine::SoundEffects::instance().setVolume(saveData->soundOnOff.asBool() ? 1.0f : 0.0f);
    preloadSounds();
    // Without the levels or the word lists there is no game to show, only a board that cannot be played.
    if (!loadContent())
        return false;
    if (splash_)
        splash_->launchFinished();
    splash_.reset();
    return true;
}

void TilecrestApp::onBackground() {
    engine::Director::instance().stopAnimation();
}

void TilecrestApp::onForeground() {
    engine::Director::instance().startAnimation();
}
