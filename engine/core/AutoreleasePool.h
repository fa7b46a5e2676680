#pragma once

#include <vector>

namespace engine {

class RefCounted;

// Holds the references that create() factories hand out until the end of the frame.
// The director drains it after every frame; tests drain it by hand.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(RefCounted* object);
    // Releases every pending object once. Objects autoreleased while draining are released too.
    void drain();
    bool contains(const RefCounted* object) const;
    std::size_t size() const { return pending_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<RefCounted*> pending_;
};

} // namespace engine
