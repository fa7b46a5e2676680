#pragma once

#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <string>

namespace engine {
class KeyValueStore;
class SilentSoundBackend;
} // namespace engine

namespace tilecrest_test {

// The engine services a test starts from: a fresh settings store in a temporary folder, the silent
// sound backend (so the test can read the sounds asked for) and the source tree's assets as the asset
// root. Make one per test; the destructor removes the folder and puts a new silent backend in place.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // The test's own data folder, empty at the start; the store file lives in it.
    const std::filesystem::path& dataDirectory() const { return dataDirectory_.path(); }
    std::filesystem::path storeFile() const { return dataDirectory() / "settings.store"; }
    engine::KeyValueStore& store();
    // Drops what is in memory and loads the store file again, as a restart of the game would.
    engine::KeyValueStore& reopenStore();
    // Every preload, play and volume change since the environment was made.
    engine::SilentSoundBackend& sounds() { return *sounds_; }

    // The source tree's assets folder, and tests/<module>/fixtures.
    static std::filesystem::path sourceAssets();
    static std::filesystem::path fixtures(const std::string& module);

private:
    TemporaryDirectory dataDirectory_;
    engine::SilentSoundBackend* sounds_ = nullptr; // owned by SoundEffects
};

} // namespace tilecrest_test
