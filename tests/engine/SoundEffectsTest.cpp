/*
 * Drives the SoundEffects singleton against SilentSoundBackend, which keeps requests in memory so
 * that a test can read back what was asked of it. TestEnvironment supplies the backend in place at
 * the start, reached through sounds(), and the tests follow preloads, plays and volume from the
 * singleton into it. The later tests swap backends, directly with setBackend or by way of
 * openInBackground and takeOpenedBackend, using a promise to hold the opener back until the test
 * lets it go.
 */
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SilentSoundBackend.h"
#include "engine/core/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SilentSoundBackend;
using engine::SoundEffects;
using tilecrest_test::TestEnvironment;

TEST(SoundEffects, ForwardsRequestsToTheBackend) {
    TestEnvironment environment;
    SoundEffects& sound = SoundEffects::instance();
    sound.preload("sound/tap.wav");
    const int first = sound.play("sound/tap.wav");
    const int second = sound.play("sound/win.wav", true, 1.5f, -0.25f, 0.5f);
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);

    const SilentSoundBackend& silent = environment.sounds();
    ASSERT_EQ(silent.preloaded(), std::vector<std::string>{"sound/tap.wav"});
    ASSERT_EQ(silent.played().size(), 2u);
    // The short form of play must reach the backend with its defaults filled in: no loop, pitch 1,
    // centred pan and full gain.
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
    // Ten requests too many push out the ten oldest, numbered 0 to 9, so the front of the list is
    // 10 and the back is limit + 9. Ids keep rising throughout, whatever has been dropped.
    for (std::size_t i = 0; i < limit + 10; ++i) {
        const int id = silent.play("sound/" + std::to_string(i) + ".wav", false, 1.0f, 0.0f, 1.0f);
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
    sound.setVolume(3.0f);
    EXPECT_EQ(sound.volume(), 1.0f);
    sound.setVolume(-1.0f);
    EXPECT_EQ(sound.volume(), 0.0f);

    sound.setVolume(0.25f);
    auto replacement = std::make_unique<SilentSoundBackend>();
    // Ownership moves into setBackend, so a plain pointer is kept to look at the backend
    // afterwards.
    const SilentSoundBackend* installed = replacement.get();
    sound.setBackend(std::move(replacement));
    EXPECT_EQ(installed->volume(), 0.25f);
}

// A backend opened in the background answers nothing until it is open: the caller goes on at once,
// the backend in place answers, and what was preloaded meanwhile reaches the new one.
TEST(SoundEffects, ABackendOpeningInTheBackgroundTakesOverOnceOpen) {
    TestEnvironment environment;
    SoundEffects& sound = SoundEffects::instance();
    sound.setVolume(0.3f);
    std::promise<void> deviceReady;
    auto opened = std::make_unique<SilentSoundBackend>();
    const SilentSoundBackend* newBackend = opened.get();
    // The opener holds references to locals of this test, so it has to finish before they go out
    // of scope; the waiting call further down sees to that.
    sound.openInBackground([&deviceReady, &opened](std::string&) {
        deviceReady.get_future().wait();
        return std::move(opened);
    });
    sound.preload("sound/tap.wav");
    sound.play("sound/tap.wav");
    // True means an opening is still pending. The promise is not yet fulfilled, so this answer
    // does not depend on thread timing.
    EXPECT_TRUE(sound.takeOpenedBackend()) << "still opening";
    EXPECT_EQ(&sound.backend(), &environment.sounds());
    EXPECT_EQ(environment.sounds().played().size(), 1u);

    deviceReady.set_value();
    // With true the call waits for the opener, then installs its backend. False says only that
    // nothing is pending any more: a failed opening gives it too.
    EXPECT_FALSE(sound.takeOpenedBackend(true));
    EXPECT_EQ(&sound.backend(), newBackend);
    EXPECT_EQ(newBackend->preloaded(), std::vector<std::string>{"sound/tap.wav"});
    EXPECT_EQ(newBackend->volume(), 0.3f);
    // Preloads and volume carry over, but the sound played meanwhile went to the old backend and
    // is not repeated.
    EXPECT_TRUE(newBackend->played().empty());
}

TEST(SoundEffects, NoSoundIsOneLineAndABackendSetMeanwhileWins) {
    TestEnvironment environment;
    SoundEffects& sound = SoundEffects::instance();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous sink is put back before the test ends.
    const engine::Log::Sink previous =
        engine::Log::setSink([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    sound.openInBackground([](std::string& whyNot) {
        whyNot = "no audio device (no card)";
        return std::unique_ptr<engine::SoundBackend>();
    });
    EXPECT_FALSE(sound.takeOpenedBackend(true));
    EXPECT_EQ(lines, std::vector<std::string>{"Sound is off: no audio device (no card)"});
    EXPECT_EQ(&sound.backend(), &environment.sounds()) << "the backend in place stays";

    // A backend installed while another opens waits for it and takes its place.
    std::promise<void> deviceReady;
    bool opened = false;
    sound.openInBackground([&](std::string&) {
        deviceReady.get_future().wait();
        opened = true;
        return std::make_unique<SilentSoundBackend>();
    });
    auto replacement = std::make_unique<SilentSoundBackend>();
    const SilentSoundBackend* installed = replacement.get();
    // Must come before setBackend, which waits for the opener: the other way round, both would
    // wait for ever.
    deviceReady.set_value();
    sound.setBackend(std::move(replacement));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(sound.takeOpenedBackend(true));
    EXPECT_EQ(&sound.backend(), installed);
    EXPECT_EQ(lines.size(), 1u);
    engine::Log::setSink(previous);
}

} // namespace
