#include "engine/platform/DataDirectory.h"

#include <cstdlib>

namespace engine {

namespace {

const char* nonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::filesystem::path DataDirectory::resolve(const std::filesystem::path& overrideDirectory,
                                             const std::string& environmentVariable,
                                             const std::string& folderName) {
    if (!overrideDirectory.empty())
        return overrideDirectory;
    if (const char* fromEnvironment = nonEmptyVariable(environmentVariable.c_str()))
        return fromEnvironment;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* dataHome = nonEmptyVariable("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / folderName;
    if (const char* home = nonEmptyVariable("HOME"))
        return std::filesystem::path(home) / ".local/share" / folderName;
    // No home folder at all (some service accounts): keep the data beside the working folder.
    return std::filesystem::current_path() / ("." + folderName);
}

} // namespace engine
