#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// One-shot timers and per-frame updates, keyed by the node they belong to. Owned by the director and
// advanced once per frame on the engine clock. Entries of nodes that are not on stage wait; entries of
// nodes removed from the tree are dropped.
class Scheduler {
public:
    void scheduleOnce(Node* owner, std::function<void()> callback, float delay, const std::string& key);
    void unschedule(const Node* owner, const std::string& key);
    bool isScheduled(const Node* owner, const std::string& key) const;
    void scheduleUpdate(Node* owner);
    void unscheduleUpdate(const Node* owner);
    void removeAllFor(const Node* owner);
    // No timer and no per-frame update, running or waiting.
    bool isEmpty() const;

    // Advances timers of running owners by dt and calls their due callbacks and update(dt).
    void update(float dt);

private:
    struct Timer {
        Node* owner = nullptr;
        std::string key;
        std::function<void()> callback;
        float remaining = 0.0f;
        bool cancelled = false;
    };
    struct UpdateEntry {
        Node* owner = nullptr;
        bool removed = false;
    };
    // Entries are only marked while callbacks run and swept out at the end of update().
    void sweep();

    std::vector<Timer> timers_;
    std::vector<UpdateEntry> updateOwners_;
    bool updating_ = false;
};

} // namespace engine
