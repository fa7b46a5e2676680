#include "WebAssetGroups.h"

#include "WebPage.h"
#include "WebRunner.h"

#include "engine/platform/AssetGroups.h"

#include <emscripten/emscripten.h>

#include <map>

namespace {

// The requests the page has still to answer, by number.
std::map<int, engine::AssetGroups::Arrived>& waiting() {
    static std::map<int, engine::AssetGroups::Arrived> requests;
    return requests;
}

} // namespace

void installWebAssetGroups() {
    engine::AssetGroups::instance().setFetcher(
        [](const std::string& group, engine::AssetGroups::Arrived arrived) {
            static int nextRequest = 1;
            const int request = nextRequest++;
            waiting().emplace(request, std::move(arrived));
            js_fetch_asset_group(group.c_str(), request);
        });
}

extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_asset_group_arrived(int request, int here) {
    const auto found = waiting().find(request);
    if (found == waiting().end())
        return;
    const engine::AssetGroups::Arrived arrived = std::move(found->second);
    waiting().erase(found);
    arrived(here != 0);
    // A sleeping frame loop shows the scene made with the new art at once.
    WebRunner::instance().wake();
}
