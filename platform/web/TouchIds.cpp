/*
 * Keeps a map from browser touch identifiers to small engine ids, filled at touch start and
 * emptied at touch end.
 */
#include "TouchIds.h"

#include <algorithm>

int TouchIds::began(long identifier) {
    if (const int id = find(identifier); id >= 0)
        return id;
    // With 1 and 3 in use, the search stops at 2.
    int id = kMouse + 1;
    while (std::any_of(ids_.begin(), ids_.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    ids_.emplace(identifier, id);
    return id;
}

int TouchIds::find(long identifier) const {
    const auto found = ids_.find(identifier);
    return found == ids_.end() ? -1 : found->second;
}

int TouchIds::ended(long identifier) {
    // Looked up before the erase, which forgets it.
    const int id = find(identifier);
    ids_.erase(identifier);
    return id;
}
