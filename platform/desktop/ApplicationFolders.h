#pragma once

#include <filesystem>
#include <string>

// Where an application keeps its files on the desktop, as its entry point names them: the runner knows
// no product of its own.
struct ApplicationFolders {
    std::string dataFolderName;         // $XDG_DATA_HOME/<name>, ~/.local/share/<name>
    std::string dataDirectoryVariable;  // environment variable naming the data folder
    std::string assetsVariable;         // environment variable naming the content folder
    std::filesystem::path sourceAssets; // the content folder of the source tree, the last resort

    // The player's data folder: `flag` (--data-dir) when set, else the platform's convention.
    std::filesystem::path dataDirectory(const std::filesystem::path& flag) const;
    // The content folder: `flag` (--assets) when set, else the first folder found of the assets
    // variable, "assets" beside the executable, "../share/<name>" beside it (where an install puts
    // it) and sourceAssets.
    std::filesystem::path assetRoot(const std::filesystem::path& flag) const;
};
