#pragma once

#include "engine/audio/SoundBackend.h"

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Sound effects through SDL_mixer: WAV and MP3 files decoded once into chunks and mixed on free
// channels. Gain and pan are applied per play; SDL_mixer cannot change pitch, so pitch is ignored
// (the game always asks for 1).
class MixerSoundBackend : public SoundBackend {
public:
    // Opens the audio device; nothing, with the reason in `whyNot`, when there is none. May take long
    // (see SoundEffects::openInBackground); prints nothing of its own.
    static std::unique_ptr<MixerSoundBackend> open(std::string& whyNot);
    // open() on a thread SDL did not start, such as SoundEffects::openInBackground's: SDL keeps its
    // error text in storage of the calling thread and frees it only for threads of its own, so this
    // lets go of it before the thread ends.
    static std::unique_ptr<SoundBackend> openOnOwnThread(std::string& whyNot);
    ~MixerSoundBackend() override;

    void preload(const std::string& assetPath) override;
    int play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) override;
    void setVolume(float volume) override;

    // Left and right channel levels (0..255) for a pan from -1 (left) to 1 (right).
    static void panLevels(float pan, int& left, int& right);

private:
    explicit MixerSoundBackend(const MixerLibrary& mixer) : mixer_(mixer) {}
    Mix_Chunk* chunk(const std::string& assetPath);

    const MixerLibrary& mixer_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

} // namespace engine
