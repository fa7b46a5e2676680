/*
 * Opens the SDL_mixer shared library at run time and fills a table of function pointers from it.
 * The result is all or nothing: callers get a table with every pointer set, or null and a reason.
 * Only success is remembered, so a later call after a failure tries again.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

namespace engine {

namespace {

// The name the library is installed under, with the major version SDL_mixer keeps its interface in.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Function is deduced from the table member passed in, so the cast follows that member's declared
// signature; nothing checks it against the library.
template <typename Function>
bool find(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!function)
        error = std::string(kLibraryName) + " has no " + name;
    return function != nullptr;
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    static MixerLibrary functions;
    static bool loaded = false;
    if (loaded)
        return &functions;
    void* library = SDL_LoadObject(kLibraryName);
    if (!library) {
        error = SDL_GetError();
        return nullptr;
    }
    // Filled in a local table first, so a failed lookup leaves the shared one untouched. The &&
    // chain stops at the first missing function, and error names that one.
    MixerLibrary found;
    const bool complete = find(library, "Mix_Init", found.init, error) &&
                          find(library, "Mix_Quit", found.quit, error) &&
                          find(library, "Mix_OpenAudio", found.openAudio, error) &&
                          find(library, "Mix_CloseAudio", found.closeAudio, error) &&
                          find(library, "Mix_AllocateChannels", found.allocateChannels, error) &&
                          find(library, "Mix_HaltChannel", found.haltChannel, error) &&
                          find(library, "Mix_LoadWAV", found.loadWav, error) &&
                          find(library, "Mix_FreeChunk", found.freeChunk, error) &&
                          find(library, "Mix_PlayChannel", found.playChannel, error) &&
                          find(library, "Mix_Volume", found.volume, error) &&
                          find(library, "Mix_SetPanning", found.setPanning, error) &&
                          find(library, "Mix_MasterVolume", found.masterVolume, error);
    if (!complete) {
        SDL_UnloadObject(library);
        return nullptr;
    }
    // The library handle is not kept: after this the library stays loaded and the pointers stay
    // valid.
    functions = found;
    loaded = true;
    return &functions;
}

} // namespace engine
