#pragma once

namespace engine {

// Makes the store writes done while it lives one write of the store file, at its end: a change that
// touches several keys (a solved level: its index, the XP, the hints and the cleared saved game) is then
// on disk whole or not at all, whenever the process dies. Batches nest; the outermost one writes.
class StoreBatch {
public:
    StoreBatch();
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
};

} // namespace engine
