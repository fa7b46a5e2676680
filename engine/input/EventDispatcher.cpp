/*
 * Keeps the touch and keyboard listeners, with one reference held per entry, and passes input on
 * to them. A new touch is offered along a freshly computed order; the listeners that claim it are
 * stored under the finger's id and get its later events. Handlers may change the lists in the
 * middle of this, so removal only marks an entry, and marked entries are erased and released once
 * no dispatch is running. For the same reason, code that goes on after a handler finds its data
 * again by id or index.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// A node that is hidden or scaled to nothing draws neither itself nor its children.
bool isDrawn(const Node* node) {
    return node->isVisible() && node->scaleX() != 0.0f && node->scaleY() != 0.0f;
}

// Numbers the drawn nodes of a tree in drawing order: a higher number is drawn later (in front).
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& numbers) {
    // The walk stops here for the whole subtree, so its nodes stay without a number;
    // listenersInOrder relies on that to leave them out.
    if (!isDrawn(node))
        return;
    const std::vector<Node*> children = node->sortedChildren();
    std::size_t next = 0;
    for (; next < children.size() && children[next]->localZOrder() < 0; ++next)
        numberInDrawingOrder(children[next], numbers);
    // Children below z 0 are drawn behind their parent, the others over it, and the number is the
    // count of nodes drawn before. A node with children at z -1 and 0 gives the first child 0,
    // itself 1 and the second child 2. The two loops need the children sorted by ascending z.
    numbers.emplace(node, numbers.size());
    for (; next < children.size(); ++next)
        numberInDrawingOrder(children[next], numbers);
}

// Needs a non-null node. Listeners in separate trees, such as the two scenes of a transition, each
// lead to their own root.
const Node* rootOf(const Node* node) {
    while (node->parent())
        node = node->parent();
    return node;
}

} // namespace

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addTouchListener(TouchListener* listener, int priority) {
    if (!listener)
        return;
    if (priority == 0) {
        Log::error(
            "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners; listener not added");
        return;
    }
    // Only live entries count: a listener removed earlier in the same dispatch may be added again
    // while its marked entry still waits to be erased. Each of the two entries then has its own
    // reference to give back.
    if (liveEntry(listener)) {
        Log::warning("EventDispatcher: touch listener added twice; the second time is ignored");
        return;
    }
    listener->retain();
    touchEntries_.push_back({listener, priority, nullptr, nextOrder_++, false});
}

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener || !node)
        return;
    if (liveEntry(listener)) {
        Log::warning("EventDispatcher: touch listener added twice; the second time is ignored");
        return;
    }
    listener->retain();
    // The node is held as a plain pointer and is not retained, so removeListenersFor must run
    // before the node is freed.
    touchEntries_.push_back({listener, 0, node, nextOrder_++, false});
}

void EventDispatcher::addKeyboardListener(KeyboardListener* listener, Node* owner) {
    if (!listener)
        return;
    listener->retain();
    keyboardEntries_.push_back({listener, owner, false});
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
    for (TouchEntry& entry : touchEntries_) {
        if (entry.listener == listener)
            entry.removed = true;
    }
    // A removed listener hears nothing more of the touches it had claimed.
    for (auto& [id, active] : activeTouches_)
        std::erase(active.claimers, listener);
    releaseRemoved();
}

void EventDispatcher::removeKeyboardListener(KeyboardListener* listener) {
    for (KeyboardEntry& entry : keyboardEntries_) {
        if (entry.listener == listener)
            entry.removed = true;
    }
    releaseRemoved();
}

void EventDispatcher::removeListenersFor(const Node* node) {
    // Fixed-priority listeners and keyboard listeners without an owner are stored with a null
    // node, so a null argument would otherwise match all of them.
    if (!node)
        return;
    // Collected first, because removeTouchListener may erase from touchEntries_, which would break
    // a loop running over it.
    std::vector<TouchListener*> bound;
    for (TouchEntry& entry : touchEntries_) {
        if (!entry.removed && entry.node == node)
            bound.push_back(entry.listener);
    }
    for (TouchListener* listener : bound)
        removeTouchListener(listener);
    for (KeyboardEntry& entry : keyboardEntries_) {
        if (entry.owner == node)
            entry.removed = true;
    }
    releaseRemoved();
}

void EventDispatcher::removeAllListeners() {
    for (TouchEntry& entry : touchEntries_)
        entry.removed = true;
    for (KeyboardEntry& entry : keyboardEntries_)
        entry.removed = true;
    // Claimed touches end without a cancel call; later events with their ids find nothing in
    // dispatchTouch and are dropped.
    activeTouches_.clear();
    releaseRemoved();
}

std::size_t EventDispatcher::touchListenerCount() const {
    return static_cast<std::size_t>(std::count_if(touchEntries_.begin(), touchEntries_.end(),
                                                  [](const TouchEntry& entry) { return !entry.removed; }));
}

// The pointer leads into touchEntries_ and holds only until entries are added or erased, so
// callers just test it for null.
const EventDispatcher::TouchEntry* EventDispatcher::liveEntry(const TouchListener* listener) const {
    for (const TouchEntry& entry : touchEntries_) {
        if (!entry.removed && entry.listener == listener)
            return &entry;
    }
    return nullptr;
}

std::vector<std::size_t> EventDispatcher::listenersInOrder() const {
    std::vector<std::size_t> before; // fixed priority < 0
    std::vector<std::size_t> graph;  // bound to nodes on stage
    std::vector<std::size_t> after;  // fixed priority > 0
    std::unordered_set<const Node*> roots;
    for (std::size_t i = 0; i < touchEntries_.size(); ++i) {
        const TouchEntry& entry = touchEntries_[i];
        if (entry.removed)
            continue;
        if (entry.node) {
            // A listener whose node is off stage is left out of this order but stays registered,
            // and takes part again once the node runs.
            if (entry.node->isRunning()) {
                graph.push_back(i);
                roots.insert(rootOf(entry.node));
            }
        } else {
            (entry.priority < 0 ? before : after).push_back(i);
        }
    }
    // std::sort does not keep equal elements in place, so the order number, unique to each entry,
    // settles ties. Priorities -1 and -5 come out as -5, -1.
    const auto byPriority = [this](std::size_t left, std::size_t right) {
        const TouchEntry& l = touchEntries_[left];
        const TouchEntry& r = touchEntries_[right];
        return l.priority != r.priority ? l.priority < r.priority : l.order < r.order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::unordered_map<const Node*, std::size_t> drawingNumber;
    for (const Node* root : roots)
        numberInDrawingOrder(root, drawingNumber);
    // Nodes that are not drawn (hidden or scaled to nothing, themselves or an ancestor) got no number
    // and are not asked: nobody can press what is not on the screen.
    std::erase_if(graph, [&](std::size_t i) { return !drawingNumber.contains(touchEntries_[i].node); });
    // The highest drawing number, the front-most node, comes first: 0, 2, 1 become 2, 1, 0. Equal
    // numbers mean listeners on the same node. The lookups with at() cannot fail, since entries
    // without a number were erased just above.
    std::sort(graph.begin(), graph.end(), [&](std::size_t left, std::size_t right) {
        const std::size_t l = drawingNumber.at(touchEntries_[left].node);
        const std::size_t r = drawingNumber.at(touchEntries_[right].node);
        return l != r ? l > r : touchEntries_[left].order < touchEntries_[right].order;
    });

    std::vector<std::size_t> ordered = std::move(before);
    ordered.insert(ordered.end(), graph.begin(), graph.end());
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 designLocation) {
    if (phase == TouchPhase::Began) {
        if (!touchesEnabled_)
            return;
        // A finger id that goes down again without having come up: end the old touch cleanly first.
        if (activeTouches_.contains(touchId))
            dispatchTouch(TouchPhase::Cancelled, touchId, activeTouches_[touchId].touch.location);
        // The touch must be in the map before deliver runs, because deliver finds it there by id
        // to add the claimers.
        ActiveTouch& active = activeTouches_[touchId];
        active.touch = {touchId, designLocation, designLocation, designLocation};
        active.claimers.clear();
        deliver(phase, active);
        // Nobody claimed it: its moves and end go nowhere.
        auto it = activeTouches_.find(touchId);
        // Looked up again after the handlers, as one of them may have ended this touch or cleared
        // them all.
        if (it != activeTouches_.end() && it->second.claimers.empty())
            activeTouches_.erase(it);
        return;
    }
    auto it = activeTouches_.find(touchId);
    // Covers fingers that nobody claimed and those that went down while touches were disabled.
    if (it == activeTouches_.end())
        return;
    ActiveTouch& active = it->second;
    // A touch that began at (10, 20) and moves to (14, 20) reports (10, 20) as its previous
    // location.
    active.touch.previousLocation = active.touch.location;
    active.touch.location = designLocation;
    deliver(phase, active);
    // Erased by id because a handler may already have removed the entry and left the iterator
    // invalid; erasing a missing id does nothing.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        activeTouches_.erase(touchId);
}

void EventDispatcher::deliver(TouchPhase phase, ActiveTouch& active) {
    // A counter, since a handler may dispatch another event: the inner dispatch brings it from 2
    // back to 1, and entries are erased only when the outer one reaches 0.
    ++dispatchDepth_;
    // Handlers get a copy: they may add and remove listeners, which can change the active touches.
    const Touch touch = active.touch;
    if (phase == TouchPhase::Began) {
        const int id = touch.id;
        for (std::size_t index : listenersInOrder()) {
            // Entries are never erased while dispatching, so the index still names the same listener.
            const TouchEntry& entry = touchEntries_[index];
            TouchListener* listener = entry.listener;
            // Checked right before each listener's turn, because the order was computed up front
            // and an earlier handler may have removed or disabled this one since.
            if (entry.removed || !listener->isEnabled() || !listener->onTouchBegan)
                continue;
            if (entry.node && !entry.node->isRunning())
                continue;
            if (!listener->onTouchBegan(touch))
                continue;
            auto it = activeTouches_.find(id);
            if (it == activeTouches_.end() || !liveEntry(listener))
                continue; // the handler ended this touch or removed itself
            // Stored as soon as it claims, so that a later handler in this same loop can still
            // take it out by removing the listener.
            it->second.claimers.push_back(listener);
            // Reached only after a claim: a listener that declines the touch cannot keep it from
            // the ones behind it.
            if (listener->swallowsTouches())
                break;
        }
    } else {
        // Copied because a handler that removes a listener erases it from the stored claimers
        // during this loop.
        const std::vector<TouchListener*> claimers = active.claimers;
        for (TouchListener* listener : claimers) {
            // Removed listeners are taken out of the claimers; check against the live list.
            auto it = activeTouches_.find(touch.id);
            if (it == activeTouches_.end() ||
                std::find(it->second.claimers.begin(), it->second.claimers.end(), listener) ==
                    it->second.claimers.end())
                continue;
            const std::function<void(const Touch&)>& handler =
                phase == TouchPhase::Moved   ? listener->onTouchMoved
                : phase == TouchPhase::Ended ? listener->onTouchEnded
                                             : listener->onTouchCancelled;
            // A handler may remove its own listener: the entry's reference is given back only at
            // depth 0, so that removal does not destroy the function while it runs.
            if (handler)
                handler(touch);
        }
    }
    --dispatchDepth_;
    releaseRemoved();
}

void EventDispatcher::dispatchKey(Key key) {
    ++dispatchDepth_;
    // Fixed before the loop, so listeners added by a handler wait for the next key. Indices stay
    // valid when the vector grows, where iterators would not.
    const std::size_t count = keyboardEntries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const KeyboardEntry& entry = keyboardEntries_[i];
        if (entry.removed || (entry.owner && !entry.owner->isRunning()) || !entry.listener->onKeyReleased)
            continue;
        KeyboardListener* listener = entry.listener;
        listener->onKeyReleased(key);
    }
    --dispatchDepth_;
    releaseRemoved();
}

bool EventDispatcher::dispatchKeyPress(const KeyPress& press) {
    ++dispatchDepth_;
    bool used = false;
    const std::size_t count = keyboardEntries_.size();
    for (std::size_t i = 0; i < count && !used; ++i) {
        const KeyboardEntry& entry = keyboardEntries_[i];
        if (entry.removed || (entry.owner && !entry.owner->isRunning()) || !entry.listener->onKeyPressed)
            continue;
        KeyboardListener* listener = entry.listener;
        // Listeners are asked in the order they were added, and the first to return true keeps the
        // key press from the rest; dispatchKey has no such stop.
        used = listener->onKeyPressed(press);
    }
    --dispatchDepth_;
    releaseRemoved();
    return used;
}

void EventDispatcher::releaseRemoved() {
    if (dispatchDepth_ > 0)
        return;
    // Both vectors are fully compacted before the first release, so a nested call from a
    // destructor works on whole lists and fills a list of its own.
    std::vector<RefCounted*> released;
    std::erase_if(touchEntries_, [&](const TouchEntry& entry) {
        if (entry.removed)
            released.push_back(entry.listener);
        return entry.removed;
    });
    std::erase_if(keyboardEntries_, [&](const KeyboardEntry& entry) {
        if (entry.removed)
            released.push_back(entry.listener);
        return entry.removed;
    });
    // Release last: a listener's destructor may free captures that remove other listeners.
    for (RefCounted* listener : released)
        listener->release();
}

} // namespace engine
