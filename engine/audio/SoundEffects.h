#pragma once

#include "engine/audio/SoundBackend.h"

#include <memory>
#include <string>

namespace engine {

// The game's way to make sound. Forwards to the installed backend (a silent one by default) and keeps
// the effect volume.
class SoundEffects {
public:
    static SoundEffects& instance();

    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& backend() { return *backend_; }

    void preload(const std::string& assetPath);
    int play(const std::string& assetPath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
             float gain = 1.0f);
    void setVolume(float volume);
    float volume() const { return volume_; }

private:
    SoundEffects();
    std::unique_ptr<SoundBackend> backend_;
    float volume_ = 1.0f;
};

} // namespace engine
