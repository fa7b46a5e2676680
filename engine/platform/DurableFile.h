#pragma once

#include "engine/platform/FileCalls.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace engine {

// Replaces the contents of a file whole: writes "<file>.tmp", syncs it, renames it over the file and
// syncs the folder, so a crash at any moment leaves either the old or the new contents.
//
// The temporary file is always made new (a leftover of a killed run is removed first) and never
// opened through a symbolic link, so a link planted under its name cannot turn a save into a write over
// the file it points to. The file keeps its own permissions; a new one gets `newFileMode`.
class DurableFile {
public:
    struct Result {
        bool written = false;        // the new contents are in place and on disk
        bool renamed = false;        // the rename happened (the folder's sync may still have failed)
        int errorNumber = 0;         // errno of the failure; 0 when written
        std::filesystem::path where; // what failed: the temporary file, the file or its folder
    };

    static Result replace(const std::filesystem::path& file, const std::string& contents, mode_t newFileMode,
                          const FileCalls& calls = FileCalls::system());
};

} // namespace engine
