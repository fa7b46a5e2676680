#include "engine/audio/MixerSoundBackend.h"

#include "support/TestEnvironment.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::MixerSoundBackend;

TEST(MixerSoundBackend, PanTurnsDownTheFarSideOnly) {
    struct Case {
        float pan;
        int left, right;
    };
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
    mixer.reset();
    SDL_Quit();
}

// One shipped effect as the mixer decodes it: the left channel of the device's 16-bit stereo, in -1..1.
struct DecodedEffect {
    std::vector<double> samples;
    int rate = 0;

    double seconds(std::size_t count) const { return static_cast<double>(count) / rate; }
    // Index of the first sample louder than -40 dBFS: where a listener hears the effect begin.
    std::size_t onset() const {
        const auto loud =
            std::find_if(samples.begin(), samples.end(), [](double v) { return std::fabs(v) > 0.01; });
        return static_cast<std::size_t>(loud - samples.begin());
    }
    double peakDb(std::size_t from, std::size_t to) const {
        double peak = 1e-9;
        for (std::size_t i = from; i < to; ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        return 20.0 * std::log10(peak);
    }
    double rmsDb() const {
        double sum = 1e-18;
        for (double v : samples)
            sum += v * v;
        return 10.0 * std::log10(sum / static_cast<double>(samples.size()));
    }
};

DecodedEffect decode(const std::string& name) {
    DecodedEffect effect;
    const std::string path = (tilecrest_test::TestEnvironment::sourceAssets() / "sound" / name).string();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
        return effect;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&effect.rate, &format, &channels);
    const Sint16* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t frames = chunk->alen / (sizeof(Sint16) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        effect.samples.push_back(pcm[i * static_cast<std::size_t>(channels)] / 32768.0);
    Mix_FreeChunk(chunk);
    return effect;
}

// Each effect is heard the moment it is asked for (an MP3's encoder delay must not reach the player)
// and ends in silence, so no effect stops with a click; a miss sounds softer than a find.
TEST(MixerSoundBackend, ShippedEffectsStartAtOnceAndEndInSilence) {
    tilecrest_test::TestEnvironment environment;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::unique_ptr<MixerSoundBackend> mixer = MixerSoundBackend::open();
    ASSERT_NE(mixer, nullptr);
    for (const char* name :
         {"button_touch.wav", "correct_spell.wav", "slider_open.mp3", "slider_close.mp3",
          "tile_appear_each.mp3", "letter_select.mp3", "toggle.wav", "wrong_spell.wav", "letter_hint.wav",
          "xp_earned.wav", "level_complete.wav", "back.mp3", "puzzle_solved.wav"}) {
        const DecodedEffect effect = decode(name);
        ASSERT_FALSE(effect.samples.empty()) << name << " does not decode";
        EXPECT_LE(effect.seconds(effect.onset()), 0.002) << name << " starts late";
        const std::size_t lastFiveMs = effect.samples.size() - static_cast<std::size_t>(effect.rate / 200);
        EXPECT_LT(effect.peakDb(lastFiveMs, effect.samples.size()), -50.0) << name << " ends with a click";
    }
    const DecodedEffect wrong = decode("wrong_spell.wav");
    const DecodedEffect correct = decode("correct_spell.wav");
    EXPECT_LT(wrong.peakDb(0, wrong.samples.size()), correct.peakDb(0, correct.samples.size()) - 3.0);
    EXPECT_LT(wrong.rmsDb(), correct.rmsDb() - 3.0);
    mixer.reset();
    SDL_Quit();
}

} // namespace
