/*
 * Passes sound requests to the current backend while another may be opening on a thread of its
 * own. preload, play and setVolume first poll the future, so the swap happens on the requesting
 * thread, and the opening task writes only whyNot_ here. The volume and the preloads made
 * meanwhile are kept here and handed to the new backend.
 */
#include "engine/audio/SoundEffects.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>

namespace engine {

SoundEffects& SoundEffects::instance() {
    static SoundEffects effects;
    return effects;
}

SoundEffects::SoundEffects() : backend_(std::make_unique<SilentSoundBackend>()) {}

void SoundEffects::setBackend(std::unique_ptr<SoundBackend> backend) {
    // The opening thread may still be in the driver: wait for it, and close what it opened.
    takeOpenedBackend(true);
    backend_ = backend ? std::move(backend) : std::make_unique<SilentSoundBackend>();
    // A new backend starts at the volume the game already chose.
    backend_->setVolume(volume_);
}

void SoundEffects::openInBackground(Opener open) {
    // An earlier opening writes the same whyNot_, so it must end before the text is cleared and a
    // new thread starts.
    takeOpenedBackend(true);
    whyNot_.clear();
    opening_ = std::async(std::launch::async, [this, open = std::move(open)] { return open(whyNot_); });
}

bool SoundEffects::takeOpenedBackend(bool wait) {
    if (!opening_.valid())
        return false;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    // get() leaves the future invalid, so the takeOpenedBackend call inside setBackend below
    // returns at once.
    std::unique_ptr<SoundBackend> opened = opening_.get();
    if (!opened) {
        Log::warning("Sound is off: " + whyNot_);
        preloadedWhileOpening_.clear();
        return false;
    }
    const std::vector<std::string> preloads = std::move(preloadedWhileOpening_);
    setBackend(std::move(opened));
    for (const std::string& assetPath : preloads)
        backend_->preload(assetPath);
    return false;
}

void SoundEffects::preload(const std::string& assetPath) {
    if (takeOpenedBackend())
        preloadedWhileOpening_.push_back(assetPath);
    backend_->preload(assetPath);
}

int SoundEffects::play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) {
    takeOpenedBackend();
    return backend_->play(assetPath, loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
}

void SoundEffects::setVolume(float volume) {
    takeOpenedBackend();
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setVolume(volume_);
}

} // namespace engine
