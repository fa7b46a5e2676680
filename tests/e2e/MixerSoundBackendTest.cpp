/*
 * Checks the sound backend in two ways: the pan arithmetic as a plain static function, and
 * decoding and playing through a backend opened on a driver that needs no hardware.
 */
#include "engine/audio/MixerSoundBackend.h"

#include "support/TestEnvironment.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::MixerSoundBackend;

TEST(MixerSoundBackend, PanTurnsDownTheFarSideOnly) {
    struct Case {
        float pan;
        int left, right;
    };
    // Levels run from 0 to 255. A pan of 0.5 leaves the left side 255 * (1 - 0.5) = 127.5, rounded
    // to 128. A pan outside -1 to 1 is clamped, so -7 gives the levels of -1.
    const Case cases[] = {{0.0f, 255, 255}, {-1.0f, 255, 0},   {1.0f, 0, 255},
                          {0.5f, 128, 255}, {-0.5f, 255, 128}, {-7.0f, 255, 0}};
    for (const Case& test : cases) {
        int left = -1, right = -1;
        MixerSoundBackend::panLevels(test.pan, left, right);
        EXPECT_EQ(left, test.left) << "pan " << test.pan;
        EXPECT_EQ(right, test.right) << "pan " << test.pan;
    }
}

// SDL's dummy audio driver mixes without a sound card, so decoding and playing can be checked in CI.
TEST(MixerSoundBackend, PlaysWavAndMp3EffectsAndRefusesMissingOnes) {
    tilecrest_test::TestEnvironment environment;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::unique_ptr<MixerSoundBackend> mixer = MixerSoundBackend::open();
    ASSERT_NE(mixer, nullptr);
    mixer->setVolume(0.5f);
    mixer->preload("sound/button_touch.wav");
    EXPECT_GT(mixer->play("sound/button_touch.wav", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_GT(mixer->play("sound/letter_select.mp3", false, 1.0f, -0.5f, 0.3f), 0) << "MP3 decodes";
    EXPECT_EQ(mixer->play("sound/no_such_sound.wav", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(mixer->play("../outside.wav", false, 1.0f, 0.0f, 1.0f), 0);
    // The backend is destroyed first, because SDL_Quit would shut down the audio it still holds.
    mixer.reset();
    SDL_Quit();
}

} // namespace
