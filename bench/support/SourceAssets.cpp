/*
 * The root comes from a compile-time path, not the working directory.
 */
#include "SourceAssets.h"

#include "engine/platform/AssetFiles.h"

#include <filesystem>

void useSourceAssets() {
    engine::AssetFiles::instance().setRoot(std::filesystem::path(TILECREST_SOURCE_DIR) / "assets");
}
