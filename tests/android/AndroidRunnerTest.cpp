#include "AndroidRunner.h"
#include "AndroidJava.h"
#include "AndroidSoundBackend.h"

#include "bridge/TestJavaVm.h"
#include "render/OffscreenGl.h"
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/FramePixels.h"
#include "engine/render/GlError.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using testing::Contains;
using testing::ElementsAre;
using tilecrest_test::AndroidJava;
using tilecrest_test::TestJavaVm;

namespace {

// The frame of a 768 x 1024 screen: the design area is scaled by 1.2 and cropped top and bottom, so
// the visible part is 640 x 853.3 design points from (0, 53.3).
constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 1024;

void surfaceCreated(const std::string& assetDirectory, const std::string& dataDirectory) {
    JNIEnv* jni = TestJavaVm::env();
    jstring assets = AndroidJava::string(assetDirectory);
    jstring data = AndroidJava::string(dataDirectory);
    TestJavaVm::callStatic(AndroidJava::rendererClass, "nativeSurfaceCreated",
                           "(Ljava/lang/String;Ljava/lang/String;)V", assets, data);
    jni->DeleteLocalRef(assets);
    jni->DeleteLocalRef(data);
}

// Whether the frame was presented.
bool drawFrame(float seconds) {
    // Through varargs a float travels as a double.
    return TestJavaVm::callStaticBoolean(AndroidJava::rendererClass, "nativeDrawFrame", "(F)Z",
                                         static_cast<double>(seconds));
}

void touch(const char* method, int pointerId, float x, float y) {
    TestJavaVm::callStatic(AndroidJava::rendererClass, method, "(IFF)V", pointerId, static_cast<double>(x),
                           static_cast<double>(y));
}

// Pixels of the frame's middle band (where the splash's title is) that are clearly lit.
int litPixelsAcrossTheMiddle() {
    const engine::FramePixels pixels = engine::FramePixels::read(kFrameWidth, kFrameHeight);
    int lit = 0;
    for (int y = kFrameHeight / 2 - 30; y < kFrameHeight / 2 + 30; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            if (pixels.at(x, y).r > 128)
                ++lit;
        }
    }
    return lit;
}

std::string describe(const char* phase, const engine::Touch& touch) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %d (%.1f, %.1f)", phase, touch.id,
                  static_cast<double>(touch.location.x), static_cast<double>(touch.location.y));
    return text;
}

} // namespace

// One process, one app: the whole life of the native side through TilecrestRenderer's native methods,
// from the first surface to a lost GL context.
TEST(AndroidRunnerTest, RunsTheGameThroughTheRenderersNativeMethods) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    ASSERT_NE(TestJavaVm::env(), nullptr);
    tilecrest_test::TemporaryDirectory data;
    const std::filesystem::path assets = tilecrest_test::TestEnvironment::sourceAssets();
    engine::Director& director = engine::Director::instance();
    const int glErrorsAtStart = engine::GlError::errorCount();

    // The first surface sets up the process: content, store, sound; the game waits for the frame size.
    surfaceCreated(assets.string(), data.path().string());
    EXPECT_EQ(engine::AssetFiles::instance().root(), assets);
    EXPECT_EQ(engine::KeyValueStore::instance().file(), data.path() / "settings.store");
    EXPECT_NE(dynamic_cast<AndroidSoundBackend*>(&engine::SoundEffects::instance().backend()), nullptr);
    EXPECT_NE(director.renderer(), nullptr);
    EXPECT_FALSE(AndroidRunner::instance().hasLaunched());
    EXPECT_EQ(director.runningScene(), nullptr);

    // The first size launches the game: HD art for a 1024-pixel-high frame, the splash with its sounds
    // preloaded through the app's SoundPlayer, the first-run values stored.
    TestJavaVm::callStatic(AndroidJava::rendererClass, "nativeSurfaceChanged", "(II)V", kFrameWidth,
                           kFrameHeight);
    ASSERT_TRUE(AndroidRunner::instance().hasLaunched());
    engine::Scene* splash = director.runningScene();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), 1024.0f / 960.0f);
    EXPECT_TRUE(engine::KeyValueStore::instance().contains("INSTALLED"));
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(), Contains("load " + (assets / "sound/back.mp3").string()));

    // A stall counts as one ordinary step; a clock that steps back as none.
    EXPECT_TRUE(drawFrame(5.0f));
    EXPECT_DOUBLE_EQ(director.time(), static_cast<double>(engine::Director::kLongestStep));
    EXPECT_GT(litPixelsAcrossTheMiddle(), 200) << "the splash's title is not on screen";
    drawFrame(-1.0f);
    EXPECT_DOUBLE_EQ(director.time(), static_cast<double>(engine::Director::kLongestStep));

    // Fingers in view pixels (origin top-left) reach the dispatcher in design points, with their ids. The
    // 3:4 view shows the 640 x 960 visible area between bars 42 pixels wide.
    std::vector<std::string> touches;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&touches](const engine::Touch& t) {
        touches.push_back(describe("began", t));
        return true;
    };
    listener->onTouchMoved = [&touches](const engine::Touch& t) { touches.push_back(describe("moved", t)); };
    listener->onTouchEnded = [&touches](const engine::Touch& t) { touches.push_back(describe("ended", t)); };
    listener->onTouchCancelled = [&touches](const engine::Touch& t) {
        touches.push_back(describe("cancelled", t));
    };
    director.eventDispatcher().addTouchListener(listener, -1);
    touch("nativeTouchBegan", 3, 384.0f, 0.0f);
    touch("nativeTouchBegan", 5, 0.0f, 512.0f);
    touch("nativeTouchMoved", 3, 0.0f, 1024.0f);
    touch("nativeTouchEnded", 3, 768.0f, 512.0f);
    touch("nativeTouchCancelled", 5, 0.0f, 512.0f);
    EXPECT_THAT(touches,
                ElementsAre("began 3 (320.6, 960.0)", "began 5 (-39.4, 480.0)", "moved 3 (-39.4, 0.0)",
                            "ended 3 (680.6, 480.0)", "cancelled 5 (-39.4, 480.0)"));
    director.eventDispatcher().removeTouchListener(listener);

    int backKeys = 0;
    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [&backKeys](engine::Key key) { backKeys += key == engine::Key::Back ? 1 : 0; };
    director.eventDispatcher().addKeyboardListener(keys);
    TestJavaVm::callStatic(AndroidJava::rendererClass, "nativeBackKey", "()V");
    EXPECT_EQ(backKeys, 1);
    director.eventDispatcher().removeKeyboardListener(keys);

    // Paused, time stands still and nothing new is presented, but the surface still shows the scene;
    // resumed, it moves on.
    TestJavaVm::callStatic(AndroidJava::rendererClass, "nativePause", "()V");
    EXPECT_FALSE(director.isAnimating());
    EXPECT_FALSE(drawFrame(0.05f));
    EXPECT_DOUBLE_EQ(director.time(), static_cast<double>(engine::Director::kLongestStep));
    EXPECT_GT(litPixelsAcrossTheMiddle(), 200);
    TestJavaVm::callStatic(AndroidJava::rendererClass, "nativeResume", "()V");
    EXPECT_TRUE(director.isAnimating());
    drawFrame(0.05f);
    EXPECT_NEAR(director.time(), static_cast<double>(engine::Director::kLongestStep) + 0.05, 1e-6);

    // A new GL context: the renderer is made again, the game goes on where it was.
    surfaceCreated(assets.string(), data.path().string());
    TestJavaVm::callStatic(AndroidJava::rendererClass, "nativeSurfaceChanged", "(II)V", kFrameWidth,
                           kFrameHeight);
    EXPECT_EQ(director.runningScene(), splash);
    EXPECT_NE(director.renderer(), nullptr);
    EXPECT_TRUE(drawFrame(0.05f));
    EXPECT_GT(litPixelsAcrossTheMiddle(), 200) << "nothing drawn after the context was made again";
    EXPECT_EQ(engine::GlError::errorCount(), glErrorsAtStart);
}
