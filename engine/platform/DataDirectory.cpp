#include "engine/platform/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

const char* nonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The home folder of the account: HOME, or where the system's user list puts it when HOME is unset or
// empty (a service or a cleared environment). Empty when neither gives one.
std::filesystem::path homeFolder() {
    if (const char* home = nonEmptyVariable("HOME"))
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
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
    if (const std::filesystem::path home = homeFolder(); !home.empty())
        return home / ".local/share" / folderName;
    // No home folder at all (an account the system does not list): keep the data beside the working
    // folder, and say so, since the next start from elsewhere will not find it.
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    if (error)
        return {};
    const std::filesystem::path beside = working / ("." + folderName);
    Log::warning("No home folder: keeping saved data in " + beside.string());
    return beside;
}

} // namespace engine
