#pragma once

#include <string>

namespace engine {

// What actually makes sound: SDL_mixer on the desktop, nothing in tests.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void preload(const std::string& assetPath) = 0;
    // pitch 1 = as recorded, pan -1..1 (0 centre), gain 0..1; returns an id (0 when nothing plays).
    virtual int play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) = 0;
    // 0..1, applied to every effect.
    virtual void setVolume(float volume) = 0;
};

} // namespace engine
