#pragma once

#include "engine/input/KeyboardListener.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class Node;
class TouchListener;

// Routes touches and keys to listeners. Owned by the director.
//
// Order for a new touch: fixed-priority listeners with priority < 0 (ascending), then scene-graph
// listeners (front-most node first; only nodes that are on stage and drawn: neither they nor an ancestor
// hidden or of zero scale), then fixed-priority
// listeners with priority > 0 (ascending, so 29 is asked before 30). Equal priorities go in the order
// they were added. Listeners may be added or removed from inside any handler: a listener added during
// a dispatch is first asked about the next touch; one removed is not called again.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    ~EventDispatcher();

    // `priority` must not be 0 (0 is the scene-graph band).
    void addTouchListener(TouchListener* listener, int priority);
    // Ordered with the node's drawing order; active only while `node` is on stage.
    void addTouchListener(TouchListener* listener, Node* node);
    // With an owner, the listener hears keys only while the owner is on stage.
    void addKeyboardListener(KeyboardListener* listener, Node* owner = nullptr);
    void removeTouchListener(TouchListener* listener);
    void removeKeyboardListener(KeyboardListener* listener);
    // Removes every listener bound to `node` (called when a node is destroyed).
    void removeListenersFor(const Node* node);
    void removeAllListeners();

    // Feeds one finger event in design points. While touches are disabled (a transition is running),
    // new touches are ignored; touches already claimed still get their end.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 designLocation);
    void dispatchKey(Key key);
    // Asks the keyboard listeners in turn until one uses `press`; whether one did.
    bool dispatchKeyPress(const KeyPress& press);

    void setTouchesEnabled(bool enabled) { touchesEnabled_ = enabled; }
    bool touchesEnabled() const { return touchesEnabled_; }
    // A finger is down on a listener that claimed it (a trace, a button held).
    bool touchInProgress() const { return !activeTouches_.empty(); }
    std::size_t touchListenerCount() const;

private:
    struct TouchEntry {
        TouchListener* listener = nullptr;
        int priority = 0;
        Node* node = nullptr;
        std::uint64_t order = 0;
        bool removed = false;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchListener*> claimers;
    };

    // Indices into touchEntries_ of the listeners to ask about a new touch, in asking order.
    std::vector<std::size_t> listenersInOrder() const;
    // The live entry of `listener`, or null when it was removed.
    const TouchEntry* liveEntry(const TouchListener* listener) const;
    void deliver(TouchPhase phase, ActiveTouch& active);
    void releaseRemoved();

    std::vector<TouchEntry> touchEntries_;
    struct KeyboardEntry {
        KeyboardListener* listener = nullptr;
        Node* owner = nullptr;
        bool removed = false;
    };
    std::vector<KeyboardEntry> keyboardEntries_;
    std::map<int, ActiveTouch> activeTouches_;
    std::uint64_t nextOrder_ = 0;
    int dispatchDepth_ = 0;
    bool touchesEnabled_ = true;
};

} // namespace engine
