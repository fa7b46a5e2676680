#pragma once

#include "engine/core/RefCounted.h"

namespace engine {

class Node;

// Something that changes a node over time. An action is started on one target, stepped by the
// engine's clock and is done when its time has run out. Actions are made by create() factories and
// are retained by the node (or the composite action) that runs them.
//
// Durations are seconds; a duration of 0 completes on the first step.
class Action : public RefCounted {
public:
    // Called when the action starts running on `target` (for a move, this is when the start position
    // is taken).
    virtual void start(Node* target);
    // Advances the action by `dt` seconds of engine time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is removed from its target before or after it is done.
    virtual void stop();

    Node* target() const { return target_; }
    // A fresh, not yet started copy (composites copy their parts), so one action can be run twice.
    virtual Action* clone() const = 0;

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
};

} // namespace engine
