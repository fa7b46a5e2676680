/*
 * Routes group requests to the platform's fetcher when one is set.
 */
#include "engine/platform/AssetGroups.h"

namespace engine {

AssetGroups& AssetGroups::instance() {
    static AssetGroups groups;
    return groups;
}

void AssetGroups::fetch(const std::string& group, Arrived arrived) {
    if (!fetcher_) {
        // Runs before fetch() returns, so the caller's state must be ready beforehand.
        arrived(true);
        return;
    }
    fetcher_(group, std::move(arrived));
}

} // namespace engine
