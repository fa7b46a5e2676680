/*
 * Turns sound requests into calls of static Java methods. preload and play take the same route:
 * soundFile resolves the asset path, the Java method is looked up, the path becomes a Java string,
 * and after the call any exception is cleared and the local references are released. No lookup is
 * kept, so each call repeats it; setVolume does the same without a path.
 */
#include "AndroidSoundBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/JniHelper.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr float kSlowestRate = 0.5f;
constexpr float kFastestRate = 2.0f;

// The file of an effect, or "" (logged) for a name outside the content folder.
std::string soundFile(const std::string& assetPath) {
    // An empty path marks a refused name. Both callers test for the empty string before they look
    // up the Java method, so such a sound never reaches Java.
    const std::filesystem::path path = engine::AssetFiles::instance().fullPath(assetPath);
    if (path.empty())
        engine::Log::error("Sound \"" + assetPath + "\" is not a path inside the asset folder");
    return path.string();
}

} // namespace

void AndroidSoundBackend::preload(const std::string& assetPath) {
    const std::string file = soundFile(assetPath);
    engine::JniHelper::StaticMethod method;
    if (file.empty() ||
        !engine::JniHelper::findStaticMethod(method, playerClass, "preload", "(Ljava/lang/String;)V"))
        return;
    jstring path = engine::JniHelper::newString(method.env, file);
    if (path) {
        method.env->CallStaticVoidMethod(method.classRef, method.methodId, path);
        engine::JniHelper::clearException(method.env, "SoundPlayer.preload");
    }
    engine::JniHelper::releaseLocalRef(method.env, path);
    engine::JniHelper::releaseLocalRef(method.env, method.classRef);
}

int AndroidSoundBackend::play(const std::string& assetPath, bool loop, float pitch, float pan, float gain) {
    const std::string file = soundFile(assetPath);
    engine::JniHelper::StaticMethod method;
    if (file.empty() ||
        !engine::JniHelper::findStaticMethod(method, playerClass, "play", "(Ljava/lang/String;FFZF)I"))
        return 0;
    float left = 0.0f;
    float right = 0.0f;
    channelLevels(pan, gain, left, right);
    const float rate = std::clamp(pitch, kSlowestRate, kFastestRate);
    jint stream = 0;
    jstring path = engine::JniHelper::newString(method.env, file);
    if (path) {
        // These pass through a C variadic call, which the compiler does not check: order and types
        // must match the signature above, String, float, float, boolean, float.
        stream = method.env->CallStaticIntMethod(method.classRef, method.methodId, path, left, right,
                                                 static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE), rate);
        // After an exception the returned value means nothing, so it becomes 0, the same answer as
        // when the call could not be made.
        if (engine::JniHelper::clearException(method.env, "SoundPlayer.play"))
            stream = 0;
    }
    engine::JniHelper::releaseLocalRef(method.env, path);
    engine::JniHelper::releaseLocalRef(method.env, method.classRef);
    return static_cast<int>(stream);
}

void AndroidSoundBackend::setVolume(float volume) {
    engine::JniHelper::StaticMethod method;
    if (!engine::JniHelper::findStaticMethod(method, playerClass, "setVolume", "(F)V"))
        return;
    method.env->CallStaticVoidMethod(method.classRef, method.methodId, std::clamp(volume, 0.0f, 1.0f));
    engine::JniHelper::clearException(method.env, "SoundPlayer.setVolume");
    engine::JniHelper::releaseLocalRef(method.env, method.classRef);
}

void AndroidSoundBackend::channelLevels(float pan, float gain, float& left, float& right) {
    const float level = std::clamp(gain, 0.0f, 1.0f);
    const float balance = std::clamp(pan, -1.0f, 1.0f);
    // At gain 0.8 and pan 0.5 the left level is 0.8 * 0.5 = 0.4, while the right stays at 0.8
    // because min caps 1.5 at 1. At pan 0 both sides get the full gain.
    left = level * std::min(1.0f, 1.0f - balance);
    right = level * std::min(1.0f, 1.0f + balance);
}
