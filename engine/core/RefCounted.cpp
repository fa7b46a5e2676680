/*
 * Keeps the count behind shared ownership; autorelease leaves it unchanged and only queues the
 * matching release for the pool's drain.
 */
#include "engine/core/RefCounted.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::retain() {
    assert(referenceCount_ > 0 && "retain() on a released object");
    ++referenceCount_;
}

void RefCounted::release() {
    assert(referenceCount_ > 0 && "release() on a released object");
    // The object may be gone afterwards, so touch no member here.
    if (--referenceCount_ == 0)
        delete this;
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

} // namespace engine
