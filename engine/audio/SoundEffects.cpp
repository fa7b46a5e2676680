/*
 * Passes sound requests to a replaceable backend, limiting pan, gain and volume to their ranges on
 * the way; pitch goes through unchanged.
 */
#include "engine/audio/SoundEffects.h"

#include "engine/audio/SilentSoundBackend.h"

#include <algorithm>

namespace engine {

SoundEffects& SoundEffects::instance() {
    static SoundEffects effects;
    return effects;
}

SoundEffects::SoundEffects() : backend_(std::make_unique<SilentSoundBackend>()) {}

void SoundEffects::setBackend(std::unique_ptr<SoundBackend> backend) {
    // Null brings back the silent backend, so backend_ is never empty and the other methods use it
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentSoundBackend>();
    // A new backend starts at the volume the game already chose.
    backend_->setVolume(volume_);
}

void SoundEffects::preload(const std::string& assetPath) {
    backend_->preload(assetPath);
}

int SoundEffects::play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) {
    return backend_->play(assetPath, loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
}

void SoundEffects::setVolume(float volume) {
    // Kept here as well, so it survives a change of backend.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setVolume(volume_);
}

} // namespace engine
