#pragma once

#include "engine/audio/SoundBackend.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing and remembers what it was asked, for tests and headless runs.
class SilentSoundBackend : public SoundBackend {
public:
    struct Request {
        std::string assetPath;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    void preload(const std::string& assetPath) override;
    int play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) override;
    void setVolume(float volume) override { volume_ = volume; }

    const std::vector<std::string>& preloaded() const { return preloaded_; }
    const std::vector<Request>& played() const { return played_; }
    float volume() const { return volume_; }
    void clear();

private:
    std::vector<std::string> preloaded_;
    std::vector<Request> played_;
    float volume_ = 1.0f;
    int nextId_ = 1;
};

} // namespace engine
