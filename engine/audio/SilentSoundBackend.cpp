/*
 * Records sound requests instead of playing them, dropping the oldest play once the limit is
 * reached.
 */
#include "engine/audio/SilentSoundBackend.h"

namespace engine {

void SilentSoundBackend::preload(const std::string& assetPath) {
    preloaded_.push_back(assetPath);
}

int SilentSoundBackend::play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) {
    if (played_.size() == kRememberedRequests)
        played_.pop_front();
    played_.push_back({assetPath, loop, pitch, pan, gain});
    return nextId_++;
}

// Volume and the id counter are kept, so ids continue.
void SilentSoundBackend::clear() {
    preloaded_.clear();
    played_.clear();
}

} // namespace engine
