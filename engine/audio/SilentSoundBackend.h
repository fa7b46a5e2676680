#pragma once

#include "engine/audio/SoundBackend.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// Plays nothing and remembers what it was asked, for tests and headless runs. Only the latest requests
// are kept: a headless run or a soundless desktop session may play for hours.
class SilentSoundBackend : public SoundBackend {
public:
    static constexpr std::size_t kRememberedRequests = 256;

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
    // The latest requests (at most kRememberedRequests), oldest first.
    const std::deque<Request>& played() const { return played_; }
    float volume() const { return volume_; }
    void clear();

private:
    std::vector<std::string> preloaded_;
    std::deque<Request> played_;
    float volume_ = 1.0f;
    int nextId_ = 1;
};

} // namespace engine
