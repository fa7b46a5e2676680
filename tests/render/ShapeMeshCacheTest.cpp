/*
 * Compares meshes handed out by a cache with ones tessellated directly from the same keys, then
 * follows their lifetime through two rounds of forgetUnused. Identity is judged by address: asking
 * twice with equal keys has to give the same object.
 */
#include "engine/render/ShapeMeshCache.h"

#include <gtest/gtest.h>

namespace {

using engine::ShapeMeshCache;
using engine::ShapeTessellator;

// Only the end point's x varies, so equal arguments give equal keys and 40 against 41 differs in a
// single field.
ShapeMeshCache::Key segmentKey(float toX) {
    ShapeMeshCache::Key key;
    key.segment = true;
    key.from = {10.0f, 20.0f};
    key.to = {toX, 20.0f};
    key.radius = 4.0f;
    key.edges = 12;
    key.rim = 0.5f;
    return key;
}

// A mesh kept from frame to frame is the one tessellated afresh, is tessellated once while asked for,
// and is let go of after a frame that did not ask for it.
TEST(ShapeMeshCacheTest, AMeshIsKeptWhileAskedForAndIsTheShapeTessellated) {
    ShapeMeshCache cache;
    ShapeMeshCache::Key circle;
    circle.from = {5.0f, 6.0f};
    circle.radius = 3.0f;
    circle.edges = 10;
    circle.rim = 0.25f;
    for (const ShapeMeshCache::Key& key : {circle, segmentKey(40.0f)}) {
        ShapeTessellator::Mesh fresh;
        if (key.segment)
            ShapeTessellator::addSegment(fresh, key.from, key.to, key.radius, key.edges, key.rim);
        else
            ShapeTessellator::addCircle(fresh, key.from, key.radius, key.edges, key.rim);
        const ShapeTessellator::Mesh& kept = cache.meshFor(key);
        EXPECT_EQ(kept.points, fresh.points);
        EXPECT_EQ(kept.coverage, fresh.coverage);
        EXPECT_EQ(kept.indices, fresh.indices);
    }

    const ShapeTessellator::Mesh* moving = &cache.meshFor(segmentKey(40.0f));
    EXPECT_EQ(&cache.meshFor(segmentKey(40.0f)), moving) << "the same shape is not tessellated again";
    EXPECT_NE(&cache.meshFor(segmentKey(41.0f)), moving) << "another shape has its own mesh";
    cache.forgetUnused();
    // The three are the circle and the segments to 40 and 41; repeated requests for 40 add
    // nothing.
    EXPECT_EQ(cache.size(), 3u) << "every mesh asked for since the last time stays";

    // Only this segment is asked for since the last forgetUnused, so the circle and the segment to
    // 40 drop out below.
    cache.meshFor(segmentKey(41.0f));
    cache.forgetUnused();
    EXPECT_EQ(cache.size(), 1u) << "the meshes not asked for are let go";
    EXPECT_FALSE(cache.meshFor(segmentKey(41.0f)).points.empty());
}

} // namespace
