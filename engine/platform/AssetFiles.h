#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Read-only access to the packaged content (json/, dic/, res/, fonts/, sound/).
//
// The asset root is the folder the platform runner sets with setRoot(); empty until then.
class AssetFiles {
public:
    static AssetFiles& instance();

    void setRoot(const std::filesystem::path& root);
    const std::filesystem::path& root() const;

    // The full path of an asset, e.g. "json/level_en.json" -> "/.../assets/json/level_en.json".
    // Names that try to leave the asset root ("..", absolute paths) give an empty path.
    std::filesystem::path fullPath(const std::string& assetName) const;
    bool exists(const std::string& assetName) const;
    // The whole file as bytes; nothing (and one log line naming the path) when it cannot be read.
    std::optional<std::string> readFile(const std::string& assetName) const;
    // The whole file at `path`, sized from the file and read in one go (to its end, should it have grown
    // meanwhile); nothing when it cannot be opened or read, which the caller reports.
    static std::optional<std::string> readBytes(const std::filesystem::path& path);

private:
    AssetFiles();
    std::filesystem::path root_;
};

} // namespace engine
