#pragma once

#include "engine/audio/SoundBackend.h"

// Sound effects through the page's Web Audio context: files decoded once, played with gain, pan and
// pitch. Browsers keep the context silent until the first touch; effects asked for before are dropped.
class WebAudioSoundBackend : public engine::SoundBackend {
public:
    void preload(const std::string& assetPath) override;
    int play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) override;
    void setVolume(float volume) override;
};
