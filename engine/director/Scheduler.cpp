/*
 * Runs one-shot timers and per-frame updates for nodes, driven by update(). Cancelling only marks
 * an entry; sweep() erases marked ones, but not while update() is walking the lists, so its
 * indices stay valid when call-backs cancel things. Entries hold owners as plain pointers, so an
 * owner's entries must be removed before it is deleted.
 */
#include "engine/director/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times add up with rounding error; a timer this close to due fires now, not one frame late.
constexpr float dueTolerance = 1e-4f;

} // namespace

void Scheduler::scheduleOnce(Node* owner, std::function<void()> callback, float delay,
                             const std::string& key) {
    if (!owner || !callback)
        return;
    // Owner and key identify a timer, so scheduling the same pair again replaces the old one and
    // restarts its delay.
    unschedule(owner, key);
    timers_.push_back({owner, key, std::move(callback), delay, false});
}

void Scheduler::unschedule(const Node* owner, const std::string& key) {
    for (Timer& timer : timers_) {
        if (timer.owner == owner && timer.key == key)
            timer.cancelled = true;
    }
    sweep();
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.cancelled && timer.owner == owner && timer.key == key;
    });
}

void Scheduler::scheduleUpdate(Node* owner) {
    if (!owner)
        return;
    const bool present =
        std::any_of(updateOwners_.begin(), updateOwners_.end(),
                    [&](const UpdateEntry& entry) { return !entry.removed && entry.owner == owner; });
    if (!present)
        updateOwners_.push_back({owner, false});
}

void Scheduler::unscheduleUpdate(const Node* owner) {
    for (UpdateEntry& entry : updateOwners_) {
        if (entry.owner == owner)
            entry.removed = true;
    }
    sweep();
}

void Scheduler::removeAllFor(const Node* owner) {
    for (Timer& timer : timers_) {
        if (timer.owner == owner)
            timer.cancelled = true;
    }
    // This call also sweeps, which erases the timers marked above.
    unscheduleUpdate(owner);
}

bool Scheduler::isEmpty() const {
    // Marked entries can still be in the lists during update(), so checking for empty vectors
    // would not do.
    return std::all_of(timers_.begin(), timers_.end(), [](const Timer& timer) { return timer.cancelled; }) &&
           std::all_of(updateOwners_.begin(), updateOwners_.end(),
                       [](const UpdateEntry& entry) { return entry.removed; });
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Call-backs may schedule or cancel entries (the vectors may grow): index, never hold references.
    // Entries added during this frame wait for the next one.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        // A timer whose owner is not running keeps its remaining time and resumes later.
        if (timers_[i].cancelled || !timers_[i].owner->isRunning())
            continue;
        // With a delay of 0.5 and steps of 0.25, the first leaves 0.25 and the second leaves 0,
        // which fires.
        timers_[i].remaining -= dt;
        if (timers_[i].remaining > dueTolerance)
            continue;
        // Marked before the call, so the call-back can schedule the same key again without
        // cancelling its own new timer.
        timers_[i].cancelled = true;
        Node* owner = timers_[i].owner;
        // Moved out of the list because growth of the vector would relocate the function while it
        // runs.
        const std::function<void()> callback = std::move(timers_[i].callback);
        owner->retain(); // the call-back may take its own node out of the tree
        callback();
        owner->release();
    }
    // Counted after the timers have run, so an owner registered by a timer call-back is already
    // included.
    const std::size_t updateCount = updateOwners_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updateOwners_[i].removed || !updateOwners_[i].owner->isRunning())
            continue;
        Node* owner = updateOwners_[i].owner;
        owner->retain();
        owner->update(dt);
        owner->release();
    }
    // Must be cleared first, or sweep() would return without erasing anything.
    updating_ = false;
    sweep();
}

void Scheduler::sweep() {
    if (updating_)
        return;
    std::erase_if(timers_, [](const Timer& timer) { return timer.cancelled; });
    std::erase_if(updateOwners_, [](const UpdateEntry& entry) { return entry.removed; });
}

} // namespace engine
