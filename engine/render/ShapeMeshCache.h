#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/ShapeTessellator.h"

#include <cstddef>
#include <unordered_map>

namespace engine {

// Tessellated shapes kept from frame to frame. A board's rings and buttons are the same shapes in the
// same place every frame, and tessellating one (a sine and a cosine a point) costs more than the rest
// of drawing it; a frame drawn only where it changed still walks every shape once.
class ShapeMeshCache {
public:
    // A circle (`from` its centre) or a round-ended segment, tessellated with `edges` edges and a soft
    // rim `rim` wide, in the shape's own units.
    struct Key {
        bool segment = false;
        Vec2 from;
        Vec2 to;
        float radius = 0.0f;
        int edges = 0;
        float rim = 0.0f;

        bool operator==(const Key&) const = default;
    };

    // The shape's mesh, tessellated on first use; it stays valid until forgetUnused.
    const ShapeTessellator::Mesh& meshFor(const Key& key);
    // Lets go of every mesh not asked for since the last call.
    void forgetUnused();
    std::size_t size() const { return meshes_.size(); }

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Stored {
        ShapeTessellator::Mesh mesh;
        bool used = false;
    };

    std::unordered_map<Key, Stored, KeyHash> meshes_;
};

} // namespace engine
