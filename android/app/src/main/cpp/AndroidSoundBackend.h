#pragma once

#include "engine/audio/SoundBackend.h"

#include <string>

// Sound effects in the Android app: the app's Java class SoundPlayer plays them with the platform's
// SoundPool, from the content folder the app copied out of its package. Calls go through the engine's
// JNI helper on the game's main thread; without the Java class (or a VM) nothing is heard.
class AndroidSoundBackend : public engine::SoundBackend {
public:
    static constexpr const char* playerClass = "com/quillmark/tilecrest/SoundPlayer";

    void preload(const std::string& assetPath) override;
    // SoundPool plays at rates 0.5 to 2; a pitch outside is clamped to that range.
    int play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) override;
    void setVolume(float volume) override;

    // Left and right levels (0..1) of an effect at `gain` and `pan` (-1 left .. 1 right): the far side
    // fades out, the near side keeps the gain.
    static void channelLevels(float pan, float gain, float& left, float& right);
};
