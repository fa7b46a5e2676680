#include "engine/platform/AssetFiles.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

AssetFiles& AssetFiles::instance() {
    static AssetFiles files;
    return files;
}

AssetFiles::AssetFiles() = default;

void AssetFiles::setRoot(const std::filesystem::path& root) {
    root_ = root;
}

const std::filesystem::path& AssetFiles::root() const {
    return root_;
}

std::filesystem::path AssetFiles::fullPath(const std::string& assetName) const {
    // Asset names come from content files too, so only plain relative names below the root are served.
    const std::filesystem::path name = std::filesystem::path(assetName).lexically_normal();
    if (assetName.empty() || name.is_absolute() || name.has_root_name() || name.empty())
        return {};
    const auto first = name.begin();
    if (first == name.end() || *first == "..")
        return {};
    return root_ / name;
}

bool AssetFiles::exists(const std::string& assetName) const {
    const std::filesystem::path path = fullPath(assetName);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> AssetFiles::readFile(const std::string& assetName) const {
    const std::filesystem::path path = fullPath(assetName);
    if (path.empty()) {
        Log::error("Asset name \"" + assetName + "\" is not a path inside the asset folder " +
                   root_.string());
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::error("Missing asset: " + path.string());
        return std::nullopt;
    }
    std::optional<std::string> contents = readBytes(path);
    if (!contents)
        Log::error("Cannot read asset: " + path.string());
    return contents;
}

std::optional<std::string> AssetFiles::readBytes(const std::filesystem::path& path) {
    // Sized from the file and read in one go: the word lists are half a megabyte, read at every start,
    // and a byte at a time a font or a picture took milliseconds.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        return std::nullopt;
    std::string contents(static_cast<std::size_t>(size), '\0');
    in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    contents.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    // Whatever the file gained since its size was taken is read too: the file is read to its end.
    if (in)
        contents.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return contents;
}

} // namespace engine
