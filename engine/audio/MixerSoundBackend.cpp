#include "engine/audio/MixerSoundBackend.h"

#include "engine/audio/MixerLibrary.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

namespace engine {

namespace {

constexpr int kChannels = 16;

// Maps 0..1 to the mixer's integer scale, clamping first; with MIX_MAX_VOLUME at 128, 0.5 becomes
// 64.
int mixerLevel(float unit) {
    return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a line of its own for every step of its configuration that finds no card while SDL looks
// for a device; the reason SDL gives is the one line worth showing. SDL loads the same library, and
// the handler is the library's, so it is set before SDL looks.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto* setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(ignoreAlsaMessage);
    // Kept loaded: unloaded, the handler would go with it.
}

} // namespace

std::unique_ptr<MixerSoundBackend> MixerSoundBackend::open(std::string& whyNot) {
    std::string error;
    const MixerLibrary* mixer = MixerLibrary::load(error);
    if (!mixer) {
        whyNot = "no SDL_mixer: " + error;
        return nullptr;
    }
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if ((mixer->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        Log::warning(std::string("SDL_mixer cannot decode MP3 here: ") + Mix_GetError());
    if (mixer->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyNot = std::string("no audio device (") + Mix_GetError() + ")";
        mixer->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->allocateChannels(kChannels);
    return std::unique_ptr<MixerSoundBackend>(new MixerSoundBackend(*mixer));
}

std::unique_ptr<SoundBackend> MixerSoundBackend::openOnOwnThread(std::string& whyNot) {
    std::unique_ptr<SoundBackend> backend = open(whyNot);
    SDL_TLSCleanup();
    return backend;
}

MixerSoundBackend::~MixerSoundBackend() {
    // Channel -1 means all of them. Playback stops before the chunks are freed, and the chunks go
    // before the device is closed.
    mixer_.haltChannel(-1);
    for (auto& [path, loaded] : chunks_) {
        if (loaded)
            mixer_.freeChunk(loaded);
    }
    mixer_.closeAudio();
    mixer_.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSoundBackend::chunk(const std::string& assetPath) {
    const auto found = chunks_.find(assetPath);
    // A hit may be null: that is an earlier failure, and the file is not tried again.
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk* loaded = nullptr;
    const std::filesystem::path file = AssetFiles::instance().fullPath(assetPath);
    if (file.empty()) {
        Log::error("Sound " + assetPath + " is not a valid asset name");
    } else if (!AssetFiles::instance().exists(assetPath)) {
        Log::error("No sound file " + file.string());
    } else {
        // Mix_LoadWAV reads every format the mixer was built with, MP3 included.
        loaded = mixer_.loadWav(file.string().c_str());
        if (!loaded)
            Log::error("Cannot load sound " + assetPath + ": " + Mix_GetError());
    }
    // A sound that failed is remembered as such, so it is reported once.
    chunks_.emplace(assetPath, loaded);
    return loaded;
}

void MixerSoundBackend::preload(const std::string& assetPath) {
    chunk(assetPath);
}

void MixerSoundBackend::panLevels(float pan, int& left, int& right) {
    const float clamped = std::clamp(pan, -1.0f, 1.0f);
    // The far side fades out; the near side stays at full level, so centre is (255, 255).
    left = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f - clamped)));
    // A pan of 0.5 gives left 128 (127.5 rounded) and right 255.
    right = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f + clamped)));
}

int MixerSoundBackend::play(const std::string& assetPath, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* sound = chunk(assetPath);
    if (!sound)
        return 0;
    // The first -1 asks for any free channel; as loop count, -1 repeats endlessly and 0 plays
    // once.
    const int channel = mixer_.playChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0)
        return 0; // every channel busy: dropping one effect beats cutting another off
    // The channel is known only once playing has begun, and it keeps its volume for later sounds,
    // so each play sets it anew.
    mixer_.volume(channel, mixerLevel(gain));
    int left = 255, right = 255;
    panLevels(pan, left, right);
    mixer_.setPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    // Channels count from 0, but an id of 0 means nothing plays, hence the shift by one.
    return channel + 1;
}

void MixerSoundBackend::setVolume(float volume) {
    mixer_.masterVolume(mixerLevel(volume));
}

} // namespace engine
