/*
 * Checks that SoundEffects hands requests and volume on to its installed backend, which here is a
 * SilentSoundBackend that records requests for reading back. The singleton is used through a
 * TestEnvironment, built first, whose sounds() is the backend that receives the calls. One test
 * drives a backend directly to check how much it remembers.
 */
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SilentSoundBackend.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::SilentSoundBackend;
using engine::SoundEffects;
using tilecrest_test::TestEnvironment;

TEST(SoundEffects, ForwardsRequestsToTheBackend) {
    TestEnvironment environment;
    SoundEffects& sound = SoundEffects::instance();
    sound.preload("sound/tap.wav");
    const int first = sound.play("sound/tap.wav");
    // Gives every optional setting a value of its own, so mixed-up arguments would show, while the
    // call before it relies on the defaults.
    const int second = sound.play("sound/win.wav", true, 1.5f, -0.25f, 0.5f);
    // Zero is not the id of a started sound, and two sounds never share one here.
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);

    const SilentSoundBackend& silent = environment.sounds();
    ASSERT_EQ(silent.preloaded(), std::vector<std::string>{"sound/tap.wav"});
    // Two, not three: preloading is recorded apart from playing.
    ASSERT_EQ(silent.played().size(), 2u);
    const SilentSoundBackend::Request& once = silent.played()[0];
    EXPECT_EQ(once.assetPath, "sound/tap.wav");
    EXPECT_FALSE(once.loop);
    EXPECT_EQ(once.pitch, 1.0f);
    EXPECT_EQ(once.pan, 0.0f);
    EXPECT_EQ(once.gain, 1.0f);
    const SilentSoundBackend::Request& looped = silent.played()[1];
    EXPECT_TRUE(looped.loop);
    EXPECT_EQ(looped.pitch, 1.5f);
    EXPECT_EQ(looped.pan, -0.25f);
    EXPECT_EQ(looped.gain, 0.5f);
}

TEST(SoundEffects, TheSilentBackendKeepsOnlyTheLatestRequests) {
    SilentSoundBackend silent;
    const std::size_t limit = SilentSoundBackend::kRememberedRequests;
    int lastId = 0;
    // Plays ten more than the backend keeps, numbered 0 to limit + 9. Numbers 0 to 9 fall out, so
    // the oldest left is 10.
    for (std::size_t i = 0; i < limit + 10; ++i) {
        const int id = silent.play("sound/" + std::to_string(i) + ".wav", false, 1.0f, 0.0f, 1.0f);
        // Ids keep rising after old requests are forgotten, so they do not come from the length of
        // the list.
        EXPECT_GT(id, lastId);
        lastId = id;
    }
    ASSERT_EQ(silent.played().size(), limit);
    EXPECT_EQ(silent.played().front().assetPath, "sound/10.wav");
    EXPECT_EQ(silent.played().back().assetPath, "sound/" + std::to_string(limit + 9) + ".wav");
}

TEST(SoundEffects, VolumeIsClampedAndCarriedToANewBackend) {
    TestEnvironment environment;
    SoundEffects& sound = SoundEffects::instance();
    sound.setVolume(0.4f);
    EXPECT_EQ(environment.sounds().volume(), 0.4f);
    // Values outside 0 to 1 are pulled to the nearer end: 3 becomes 1, and -1 becomes 0.
    sound.setVolume(3.0f);
    EXPECT_EQ(sound.volume(), 1.0f);
    sound.setVolume(-1.0f);
    EXPECT_EQ(sound.volume(), 0.0f);

    sound.setVolume(0.25f);
    auto replacement = std::make_unique<SilentSoundBackend>();
    // The pointer is taken before the move, which leaves replacement empty. SoundEffects then owns
    // the backend.
    const SilentSoundBackend* installed = replacement.get();
    sound.setBackend(std::move(replacement));
    EXPECT_EQ(installed->volume(), 0.25f);
}

} // namespace
