/*
 * Finds the content folder by trying its sources in order of precedence, and leaves the choice of
 * data folder to the engine's resolver.
 */
#include "ApplicationFolders.h"

#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace {

std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty path, which makes assetRoot() skip both places beside the
    // executable.
    return error ? std::filesystem::path() : executable.parent_path();
}

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

std::filesystem::path ApplicationFolders::dataDirectory(const std::filesystem::path& flag) const {
    return engine::DataDirectory::resolve(flag, dataDirectoryVariable, dataFolderName);
}

std::filesystem::path ApplicationFolders::assetRoot(const std::filesystem::path& flag) const {
    if (!flag.empty())
        return flag;
    // A variable set to an empty string counts as unset; any other value is returned without
    // checking that the folder exists.
    if (const char* fromEnvironment = std::getenv(assetsVariable.c_str());
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const std::filesystem::path beside = executableFolder();
    if (!beside.empty()) {
        if (isFolder(beside / "assets"))
            return beside / "assets";
        // From /opt/game/bin this gives /opt/game/bin/../share/<name>, which is returned tidied as
        // /opt/game/share/<name>.
        const std::filesystem::path shared = beside / ".." / "share" / dataFolderName;
        if (isFolder(shared))
            return shared.lexically_normal();
    }
    return sourceAssets;
}
