/*
 * Sets up the director for a 640 x 960 design, loads one folder's sprite sheet and puts page 1 on
 * stage; the sheet comes first because the board's tiles are made from frames by name.
 */
#include "DemoApp.h"

#include "DemoScene.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"

bool DemoApp::onLaunched() {
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution({640.0f, 960.0f});
    director.setFrameInterval(1.0f / 60.0f);
    const float height = director.frameSize().height;
    // A frame 960 high is above 512 but not above 1024, so it takes "HD" and a scale of 1024 /
    // 960, about 1.07.
    const char* folder = height > 1024.0f ? "HDR" : height > 512.0f ? "HD" : "SD";
    const float artHeight = height > 1024.0f ? 2048.0f : height > 512.0f ? 1024.0f : 512.0f;
    director.setContentScaleFactor(artHeight / 960.0f);
    if (!engine::SpriteFrameCache::instance().addSheet(std::string("res/") + folder + "/sprite.plist")) {
        engine::Log::error("Demo: no sprite sheet");
        return false;
    }
    engine::Scene* scene = DemoScene::create(folder, 1);
    if (!scene)
        return false;
    director.runWithScene(scene);
    return true;
}

void DemoApp::onBackground() {
    engine::Director::instance().stopAnimation();
}

void DemoApp::onForeground() {
    engine::Director::instance().startAnimation();
}
