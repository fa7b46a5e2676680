#include "AndroidSoundBackend.h"
#include "AndroidJava.h"

#include "bridge/TestJavaVm.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

#include "engine/platform/AssetFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using tilecrest_test::AndroidJava;
using tilecrest_test::TestJavaVm;

namespace {

// The backend against the app's SoundPlayer over the SoundPool stand-in. Each test has an asset folder
// of its own, so the sounds it names are new to SoundPlayer even when the tests share a process.
class AndroidSoundBackendTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(TestJavaVm::env(), nullptr);
        engine::AssetFiles::instance().setRoot(assets.path());
        AndroidJava::takeSoundPoolCalls();
    }

    std::string file(const std::string& name) const { return (assets.path() / name).string(); }

    static void finishLoading(int status) {
        TestJavaVm::callStatic(AndroidJava::soundPoolClass, "finishLoading", "(I)V", status);
    }

    tilecrest_test::TemporaryDirectory assets;
    AndroidSoundBackend backend;
};

} // namespace

TEST_F(AndroidSoundBackendTest, PlaysWithLevelsRateAndTheEffectVolume) {
    backend.preload("sound/toggle.wav");
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(), ElementsAre("load " + file("sound/toggle.wav")));

    // Asked for while it still loads: it plays once it has loaded, not never.
    EXPECT_EQ(backend.play("sound/toggle.wav", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(), IsEmpty());
    finishLoading(0);
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(), ElementsAre("play 1.00 1.00 loop=0 rate=1.00"));

    // Panned left at gain 0.8, looped, a pitch beyond what SoundPool takes.
    const int looped = backend.play("sound/toggle.wav", true, 3.0f, -0.5f, 0.8f);
    EXPECT_NE(looped, 0);
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(), ElementsAre("play 0.80 0.40 loop=-1 rate=2.00"));

    // The volume reaches what is still sounding and what comes next; a sound not preloaded is loaded
    // on its first play.
    backend.setVolume(0.5f);
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(),
                IsSupersetOf({"volume " + std::to_string(looped) + " 0.40 0.20"}));
    EXPECT_NE(backend.play("sound/toggle.wav", false, 1.0f, 1.0f, 1.0f), 0);
    EXPECT_EQ(backend.play("sound/back.mp3", false, 0.2f, 0.0f, 1.0f), 0);
    finishLoading(0);
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(),
                ElementsAre("play 0.00 0.50 loop=0 rate=1.00", "load " + file("sound/back.mp3"),
                            "play 0.50 0.50 loop=0 rate=0.50"));
    backend.setVolume(1.0f);
}

TEST_F(AndroidSoundBackendTest, ASoundThatCannotBeDecodedStaysSilent) {
    EXPECT_EQ(backend.play("sound/broken.wav", false, 1.0f, 0.0f, 1.0f), 0);
    finishLoading(1);
    EXPECT_EQ(backend.play("sound/broken.wav", false, 1.0f, 0.0f, 1.0f), 0);
    // Loaded once, never played.
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(), ElementsAre("load " + file("sound/broken.wav")));
}

TEST_F(AndroidSoundBackendTest, NamesOutsideTheContentFolderReachNoFile) {
    tilecrest_test::LogCapture log;
    backend.preload("../settings.store");
    EXPECT_EQ(backend.play("/etc/passwd", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_THAT(AndroidJava::takeSoundPoolCalls(), IsEmpty());
    EXPECT_TRUE(log.contains("is not a path inside the asset folder"));
}
