#include "engine/audio/MixerSoundBackend.h"

#include "support/TestEnvironment.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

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
    std::string whyNot;
    std::unique_ptr<MixerSoundBackend> mixer = MixerSoundBackend::open(whyNot);
    ASSERT_NE(mixer, nullptr) << whyNot;
    mixer->setVolume(0.5f);
    mixer->preload("sound/button_touch.wav");
    EXPECT_GT(mixer->play("sound/button_touch.wav", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_GT(mixer->play("sound/letter_select_1.mp3", false, 1.0f, -0.5f, 0.3f), 0) << "MP3 decodes";
    EXPECT_EQ(mixer->play("sound/no_such_sound.wav", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(mixer->play("../outside.wav", false, 1.0f, 0.0f, 1.0f), 0);
    mixer.reset();
    SDL_Quit();
}

// A machine without a sound card: the reason comes back for the one line the game prints, and ALSA's
// own lines stay off stderr.
TEST(MixerSoundBackend, NoDeviceGivesAReasonAndPrintsNothing) {
    tilecrest_test::TestEnvironment environment;
    const std::filesystem::path noCards = environment.dataDirectory() / "no-cards.conf";
    std::ofstream(noCards) << "\n";
    ::setenv("ALSA_CONFIG_PATH", noCards.c_str(), 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    testing::internal::CaptureStderr();
    std::string whyNot;
    std::unique_ptr<MixerSoundBackend> mixer = MixerSoundBackend::open(whyNot);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mixer, nullptr);
    EXPECT_FALSE(whyNot.empty());
    EXPECT_EQ(printed, "");
    ::unsetenv("ALSA_CONFIG_PATH");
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

const char* const letterTicks[] = {"letter_select_1.mp3", "letter_select_2.mp3", "letter_select_3.mp3",
                                   "letter_select_4.mp3", "letter_select_5.mp3", "letter_select_6.mp3",
                                   "letter_select_7.mp3", "letter_select_8.mp3"};

// Each effect is heard the moment it is asked for (an MP3's encoder delay must not reach the player)
// and ends in silence, so no effect stops with a click; a miss sounds softer than a find.
TEST(MixerSoundBackend, ShippedEffectsStartAtOnceAndEndInSilence) {
    tilecrest_test::TestEnvironment environment;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string whyNot;
    std::unique_ptr<MixerSoundBackend> mixer = MixerSoundBackend::open(whyNot);
    ASSERT_NE(mixer, nullptr) << whyNot;
    std::vector<std::string> names = {
        "button_touch.wav",     "correct_spell.wav",  "slider_open.mp3", "slider_close.mp3",
        "tile_appear_each.mp3", "toggle.wav",         "wrong_spell.wav", "letter_hint.wav",
        "xp_earned.wav",        "level_complete.wav", "back.mp3",        "puzzle_solved.wav",
        "other_spot.wav",       "bonus_word.wav"};
    names.insert(names.end(), std::begin(letterTicks), std::end(letterTicks));
    for (const std::string& name : names) {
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

// A second-order filter section (the audio cookbook's high- and low-pass), run over a whole signal.
std::vector<double> filtered(const std::vector<double>& in, int rate, double cutoff, double q,
                             bool highPass) {
    const double w0 = 2.0 * std::numbers::pi * cutoff / rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    const double b0 = (highPass ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
    const double b1 = (highPass ? -(1.0 + c) : (1.0 - c)) / a0;
    const double a1 = -2.0 * c / a0;
    const double a2 = (1.0 - alpha) / a0;
    std::vector<double> out;
    out.reserve(in.size());
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (double x : in) {
        const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out.push_back(y);
    }
    return out;
}

// Fourth-order Butterworth: two sections of these Q values.
std::vector<double> butterworth(std::vector<double> signal, int rate, double cutoff, bool highPass) {
    for (double q : {0.5412, 1.3066})
        signal = filtered(signal, rate, cutoff, q, highPass);
    return signal;
}

// What a phone's speaker makes of an effect as a listener hears it: nothing below 500 Hz (a second-order
// high-pass), then the A-weighting curve (its analogue poles through the bilinear transform, 0 dB at 1 kHz).
std::vector<double> heardOnAPhone(const DecodedEffect& effect) {
    std::vector<double> signal = filtered(effect.samples, effect.rate, 500.0, std::sqrt(0.5), true);
    const double c = 2.0 * effect.rate;
    struct Section {
        double pole;
        bool zeroAtOrigin;
    };
    const double tau = 2.0 * std::numbers::pi;
    const Section sections[] = {{tau * 20.598997, true}, {tau * 20.598997, true},  {tau * 107.65265, true},
                                {tau * 737.86223, true}, {tau * 12194.217, false}, {tau * 12194.217, false}};
    const std::complex<double> z = std::polar(1.0, tau * 1000.0 / effect.rate);
    std::complex<double> at1kHz = 1.0;
    for (const Section& section : sections) {
        const double d = c + section.pole;
        const double b0 = section.zeroAtOrigin ? c / d : 1.0 / d;
        const double b1 = section.zeroAtOrigin ? -c / d : 1.0 / d;
        const double a1 = (section.pole - c) / d;
        at1kHz *= (b0 + b1 / z) / (1.0 + a1 / z);
        double x1 = 0.0, y1 = 0.0;
        for (double& v : signal) {
            const double y = b0 * v + b1 * x1 - a1 * y1;
            x1 = v;
            y1 = y;
            v = y;
        }
    }
    const double gain = 1.0 / std::abs(at1kHz);
    for (double& v : signal)
        v *= gain;
    return signal;
}

// How loud a short effect is heard: the RMS of its loudest 50 ms, in dB.
double loudestWindowDb(const std::vector<double>& signal, int rate) {
    const std::size_t window = static_cast<std::size_t>(rate / 20);
    double sum = 0.0, loudest = 1e-18;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        sum += signal[i] * signal[i];
        if (i >= window)
            sum -= signal[i - window] * signal[i - window];
        loudest = std::max(loudest, sum);
    }
    return 10.0 * std::log10(loudest / static_cast<double>(window));
}

double energy(const std::vector<double>& signal) {
    double sum = 0.0;
    for (double v : signal)
        sum += v * v;
    return sum;
}

// The pitch a tick is heard at: the shortest lag (between 200 us and 2 ms) whose autocorrelation over
// the first 40 ms comes within 10% of the strongest, so an octave below never wins.
double pitchHz(const DecodedEffect& effect) {
    const std::size_t from = effect.onset();
    const std::size_t count =
        std::min(effect.samples.size() - from, static_cast<std::size_t>(effect.rate / 25));
    const std::size_t shortest = static_cast<std::size_t>(effect.rate / 5000);
    const std::size_t longest = static_cast<std::size_t>(effect.rate / 500);
    std::vector<double> correlation(longest + 2, 0.0);
    for (std::size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
        for (std::size_t i = 0; i + lag < count; ++i)
            correlation[lag] += effect.samples[from + i] * effect.samples[from + i + lag];
        correlation[lag] /= static_cast<double>(count - lag);
    }
    const double strongest =
        *std::max_element(correlation.begin() + static_cast<std::ptrdiff_t>(shortest),
                          correlation.begin() + static_cast<std::ptrdiff_t>(longest + 1));
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        const bool peak =
            correlation[lag] >= correlation[lag - 1] && correlation[lag] >= correlation[lag + 1];
        if (peak && correlation[lag] >= 0.9 * strongest)
            return static_cast<double>(effect.rate) / static_cast<double>(lag);
    }
    return 0.0;
}

// The answers to a finished trace must be heard through a phone's small speaker as well as the tick of a
// letter is: their energy lies where such a speaker plays (500 Hz to 4 kHz), and weighted as a listener
// hears it each is no more than 6 dB under the loudest tick. The ticks climb in pitch along a trace.
TEST(MixerSoundBackend, TraceAnswersAreHeardOnAPhoneAndTicksRise) {
    tilecrest_test::TestEnvironment environment;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string whyNot;
    std::unique_ptr<MixerSoundBackend> mixer = MixerSoundBackend::open(whyNot);
    ASSERT_NE(mixer, nullptr) << whyNot;
    double loudestTickDb = -200.0;
    double previousPitch = 0.0;
    for (const char* name : letterTicks) {
        const DecodedEffect tick = decode(name);
        ASSERT_FALSE(tick.samples.empty()) << name;
        loudestTickDb = std::max(loudestTickDb, loudestWindowDb(heardOnAPhone(tick), tick.rate));
        const double pitch = pitchHz(tick);
        EXPECT_GT(pitch, previousPitch * 1.05) << name << " is not higher than the tick before it";
        previousPitch = pitch;
    }
    for (const char* name : {"wrong_spell.wav", "other_spot.wav", "bonus_word.wav"}) {
        const DecodedEffect effect = decode(name);
        ASSERT_FALSE(effect.samples.empty()) << name;
        const std::vector<double> band =
            butterworth(butterworth(effect.samples, effect.rate, 500.0, true), effect.rate, 4000.0, false);
        EXPECT_GT(energy(band) / energy(effect.samples), 0.85)
            << name << " has its energy outside 500 Hz-4 kHz";
        EXPECT_GE(loudestWindowDb(heardOnAPhone(effect), effect.rate), loudestTickDb - 6.0)
            << name << " is too quiet on a phone beside a letter tick";
    }
    mixer.reset();
    SDL_Quit();
}

} // namespace
