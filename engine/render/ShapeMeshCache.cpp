/*
 * Tessellates a circle or segment once and hands out the same mesh while it keeps being asked for.
 * meshFor marks the mesh it returns as used. forgetUnused drops the unmarked meshes and clears the
 * other marks, so a mesh goes at the second such call after its last request.
 */
#include "engine/render/ShapeMeshCache.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace engine {

namespace {

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) {
    // The shifted old hash makes order count, so two coordinates swapped usually hash differently.
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash * 0xff51afd7ed558ccdull;
}

std::uint64_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

std::size_t ShapeMeshCache::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = key.segment ? 1 : 0;
    for (const float value : {key.from.x, key.from.y, key.to.x, key.to.y, key.radius, key.rim})
        hash = mixed(hash, bitsOf(value));
    return static_cast<std::size_t>(mixed(hash, static_cast<std::uint64_t>(key.edges)));
}

const ShapeTessellator::Mesh& ShapeMeshCache::meshFor(const Key& key) {
    // A new key starts with an empty mesh, filled below. Growth of an unordered_map leaves
    // references handed out earlier valid.
    auto [place, added] = meshes_.try_emplace(key);
    Stored& stored = place->second;
    stored.used = true;
    if (added) {
        if (key.segment)
            ShapeTessellator::addSegment(stored.mesh, key.from, key.to, key.radius, key.edges, key.rim);
        else
            ShapeTessellator::addCircle(stored.mesh, key.from, key.radius, key.edges, key.rim);
    }
    return stored.mesh;
}

void ShapeMeshCache::forgetUnused() {
    for (auto stored = meshes_.begin(); stored != meshes_.end();) {
        if (stored->second.used) {
            stored->second.used = false;
            ++stored;
        } else {
            stored = meshes_.erase(stored);
        }
    }
}

} // namespace engine
