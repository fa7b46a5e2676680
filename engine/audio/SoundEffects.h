#pragma once

#include "engine/audio/SoundBackend.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The game's way to make sound. Forwards to the installed backend (a silent one by default) and keeps
// the effect volume.
class SoundEffects {
public:
    static SoundEffects& instance();

    // Installs `backend` at once (null: the silent one); a backend still opening is waited for first.
    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& backend() { return *backend_; }

    // What opens a backend: null, with the reason in `whyNot`, when there is no sound.
    using Opener = std::function<std::unique_ptr<SoundBackend>(std::string& whyNot)>;
    // Opens a backend on a thread of its own, since opening a sound device can keep the caller waiting
    // (a driver that waits on its hardware, a machine without a sound card). Meanwhile the current
    // backend answers, and what is preloaded is preloaded again in the new one. It takes over at the
    // first request, or takeOpenedBackend, after it is open; with no sound, one line says so.
    void openInBackground(Opener open);
    // Installs the backend opened in the background once it is open; true while it is still opening.
    // `wait` waits for it.
    bool takeOpenedBackend(bool wait = false);

    void preload(const std::string& assetPath);
    int play(const std::string& assetPath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
             float gain = 1.0f);
    void setVolume(float volume);
    float volume() const { return volume_; }

private:
    SoundEffects();
    std::unique_ptr<SoundBackend> backend_;
    std::future<std::unique_ptr<SoundBackend>> opening_;
    std::string whyNot_; // written by the opening thread, read once it is done
    std::vector<std::string> preloadedWhileOpening_;
    float volume_ = 1.0f;
};

} // namespace engine
