/*
 * Gives a fuzzing process its own scratch folder, points the engine's settings store and asset
 * root where the targets need them, and turns a property that does not hold into an abort.
 */
#include "FuzzEnvironment.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

std::filesystem::path scratch;

void removeScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing while the process exits.
    std::filesystem::remove_all(scratch, ignored);
}

} // namespace

void FuzzEnvironment::setUp() {
    // A non-empty path marks the setup as done, so a second call changes nothing.
    if (!scratch.empty())
        return;
    engine::Log::setSink([](engine::LogLevel, std::string_view) {});

    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error))
        base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "tilecrest-fuzz-XXXXXX").string();
    // mkdtemp() writes the real folder name over the Xs, so afterwards `pattern` is the path to
    // keep.
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    scratch = pattern;
    std::atexit(removeScratchFolder);
    engine::KeyValueStore::instance().open(scratch / "settings.store");
    engine::AssetFiles::instance().setRoot(TILECREST_SOURCE_ASSETS);
}

const std::filesystem::path& FuzzEnvironment::scratchFolder() {
    return scratch;
}

void FuzzEnvironment::require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "Property failed: %s\n", what);
    std::abort();
}
