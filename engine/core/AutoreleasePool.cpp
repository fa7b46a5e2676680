#include "engine/core/AutoreleasePool.h"

#include "engine/core/RefCounted.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(RefCounted* object) {
    pending_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; keep going until empty.
    while (!pending_.empty()) {
        std::vector<RefCounted*> batch;
        batch.swap(pending_);
        for (RefCounted* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const RefCounted* object) const {
    return std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

} // namespace engine
