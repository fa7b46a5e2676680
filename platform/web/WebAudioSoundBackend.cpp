/*
 * Resolves an asset name to a full path and hands it to the page's script, which does the loading
 * and playing; the class itself keeps no state.
 */
#include "WebAudioSoundBackend.h"

#include "WebPage.h"

#include "engine/platform/AssetFiles.h"

void WebAudioSoundBackend::preload(const std::string& assetPath) {
    const std::filesystem::path path = engine::AssetFiles::instance().fullPath(assetPath);
    if (!path.empty())
        js_audio_preload(path.c_str());
}

int WebAudioSoundBackend::play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) {
    const std::filesystem::path path = engine::AssetFiles::instance().fullPath(assetPath);
    // An empty path is answered with 0 here, before the page's script is asked.
    if (path.empty())
        return 0;
    return js_audio_play(path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudioSoundBackend::setVolume(float volume) {
    js_audio_set_volume(volume);
}
