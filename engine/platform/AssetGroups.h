#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

// Groups of packaged files that a platform may bring onto the device only when they are first needed
// (the browser fetches the art of a screen class once the screen takes that class). A platform that
// packages everything sets no fetcher, and every group is already here.
class AssetGroups {
public:
    // Called with whether the group's files are now under the asset root.
    using Arrived = std::function<void(bool here)>;
    using Fetcher = std::function<void(const std::string& group, Arrived arrived)>;

    static AssetGroups& instance();

    // The platform's way of fetching a group; empty for none.
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }
    // Brings the files of `group` (e.g. "art-HD") onto the device and then calls `arrived`: at once when
    // they are packaged, else on the main thread once the platform has fetched them or given up.
    void fetch(const std::string& group, Arrived arrived);

private:
    AssetGroups() = default;
    Fetcher fetcher_;
};

} // namespace engine
