/*
 * Points the engine's shared store, sound and asset services at what a test needs. The temporary
 * folder is a member, so it exists before the constructor opens the store in it and goes only
 * after the destructor body has run.
 */
#include "support/TestEnvironment.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundEffects.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"

#include <memory>

namespace tilecrest_test {

TestEnvironment::TestEnvironment() {
    engine::KeyValueStore::instance().open(storeFile());
    auto backend = std::make_unique<engine::SilentSoundBackend>();
    // Taken before the move below, which leaves backend empty and hands the object to
    // SoundEffects.
    sounds_ = backend.get();
    engine::SoundEffects::instance().setBackend(std::move(backend));
    engine::SoundEffects::instance().setVolume(1.0f);
    engine::AssetFiles::instance().setRoot(sourceAssets());
}

TestEnvironment::~TestEnvironment() {
    // Replaces the backend sounds_ points to, so a reference from sounds() must not outlive the
    // environment.
    engine::SoundEffects::instance().setBackend(std::make_unique<engine::SilentSoundBackend>());
    engine::AssetFiles::instance().setRoot(sourceAssets());
}

engine::KeyValueStore& TestEnvironment::store() {
    return engine::KeyValueStore::instance();
}

engine::KeyValueStore& TestEnvironment::reopenStore() {
    engine::KeyValueStore::instance().open(storeFile());
    return engine::KeyValueStore::instance();
}

std::filesystem::path TestEnvironment::sourceAssets() {
    return TILECREST_SOURCE_ASSETS;
}

std::filesystem::path TestEnvironment::fixtures(const std::string& module) {
    return std::filesystem::path(TILECREST_TESTS_DIR) / module / "fixtures";
}

} // namespace tilecrest_test
