/*
 * Checks the test harness itself by playing one short scene: a touch in screen pixels reaches a
 * listener, whose handler plays a sound and stores a flag. The harness then shows both through
 * sounds() and store(). It also checks how step() cuts time into frames and how nodes are found by
 * name.
 */
#include "support/StageHarness.h"
#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using tilecrest_test::StageHarness;

TEST(StageHarness, DrivesAScreenLikeAPlayerAndShowsWhatItDid) {
    StageHarness stage({768, 1024});
    engine::Scene* scene = engine::Scene::create();
    scene->setName("scene");
    Vec2 touchedAt;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](const engine::Touch& touch) {
        touchedAt = touch.location;
        engine::SoundEffects::instance().play("sound/button_touch.wav");
        engine::KeyValueStore::instance().setBool("TOUCHED", true);
        // Claims the touch, as a button would.
        return true;
    };
    stage.director().eventDispatcher().addTouchListener(listener, 30);
    stage.run(scene);

    stage.touchDown({384, 512}); // the centre pixel is the centre of the design area, between the bars
    // The scale is 1024 / 960, so the picture is about 682.7 pixels wide and each bar about 42.7.
    // Rounding the bars moves x by a fraction of a unit, while y fills the screen and stays exact.
    EXPECT_NEAR(touchedAt.x, 320.0f, 1.0f) << "the bars are whole pixels";
    EXPECT_NEAR(touchedAt.y, 480.0f, 1e-3f);
    ASSERT_EQ(stage.sounds().played().size(), 1u);
    EXPECT_EQ(stage.sounds().played()[0].assetPath, "sound/button_touch.wav");
    // The fallback is false, so true can only come from the handler's write.
    EXPECT_TRUE(stage.store().getBool("TOUCHED", false));

    stage.step(1.5f);
    // 1.5 s at 60 frames a second. The exact count also shows that run() and touchDown() step no
    // frames.
    EXPECT_EQ(stage.director().frameCount(), 90u);
    stage.step(0.01f); // a short last frame
    EXPECT_EQ(stage.director().frameCount(), 91u);
    // The last frame lasts 0.01 s and is not stretched to a full 1/60, so the clock matches the
    // time asked for.
    EXPECT_NEAR(stage.director().time(), 1.51, 1e-4);
    EXPECT_EQ(stage.findNode("scene"), scene);
    EXPECT_EQ(stage.findNode("missing"), nullptr);
}

} // namespace
