#include "engine/platform/StoreBatch.h"

#include "engine/platform/KeyValueStore.h"

namespace engine {

StoreBatch::StoreBatch() {
    KeyValueStore::instance().holdFlushes();
}

StoreBatch::~StoreBatch() {
    // A failed write is logged by the store and the values stay in memory, as with a single flush.
    KeyValueStore::instance().releaseFlushes();
}

} // namespace engine
