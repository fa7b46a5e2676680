#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer's functions, looked up in the library when sound is first opened rather than linked: a run
// without sound (headless, tests) then never maps SDL_mixer and the decoders, synthesisers and sound
// servers it brings in (a dozen libraries, 2 MiB of memory, and their relocation at every start).
struct MixerLibrary {
    int (*init)(int flags) = nullptr;
    void (*quit)() = nullptr;
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*allocateChannels)(int count) = nullptr;
    int (*haltChannel)(int channel) = nullptr;
    Mix_Chunk* (*loadWav)(const char* file) = nullptr;
    void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*playChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*volume)(int channel, int volume) = nullptr;
    int (*setPanning)(int channel, Uint8 left, Uint8 right) = nullptr;
    int (*masterVolume)(int volume) = nullptr;

    // The library's functions, loaded on first use and kept for the process (the mixer's threads may
    // outlive any one backend); null, with the reason in `error`, when the library or one of its
    // functions cannot be found.
    static const MixerLibrary* load(std::string& error);
};

} // namespace engine
