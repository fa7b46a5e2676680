/*
 * Steps a list of timed actions side by side on one target and takes its own end from theirs, not
 * from its elapsed time. start() has to reach the parts before step() does, since an unstarted
 * part ignores its steps. On finishing, the unused time goes into the overshoot, where an
 * enclosing Sequence or RepeatForever picks it up.
 */
#include "engine/action/Parallel.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

float longestDuration(const std::vector<TimedAction*>& actions) {
    float longest = 0.0f;
    for (const TimedAction* action : actions) {
        if (action)
            longest = std::max(longest, action->duration());
    }
    return longest;
}

} // namespace

Parallel::Parallel(const std::vector<TimedAction*>& actions) : TimedAction(longestDuration(actions)) {
    for (TimedAction* action : actions) {
        if (action)
            actions_.emplace_back(action);
        else
            Log::error("Parallel: a part is missing; it is left out");
    }
}

Parallel* Parallel::create(std::initializer_list<TimedAction*> actions) {
    auto* parallel = new Parallel(std::vector<TimedAction*>(actions));
    parallel->autorelease();
    return parallel;
}

void Parallel::start(Node* target) {
    TimedAction::start(target);
    for (RefPtr<TimedAction>& part : actions_)
        part->start(target);
}

void Parallel::step(float dt) {
    Node* owner = target();
    if (!owner)
        return;
    // The part that finishes last decides how much of this step is left over.
    float leftover = std::numeric_limits<float>::max();
    bool anyFinished = false;
    for (RefPtr<TimedAction>& part : actions_) {
        if (part->isDone())
            continue;
        part->step(dt);
        if (target() != owner)
            return; // a call-back inside stopped this action
        // With 0.3 s and 0.4 s left in two parts, a step of 0.5 s leaves 0.2 s and 0.1 s over; the
        // smaller, 0.1 s, is what the group has to spare.
        if (part->isDone()) {
            leftover = std::min(leftover, part->overshoot());
            anyFinished = true;
        }
    }
    if (isDone())
        setOvershoot(anyFinished ? leftover : dt);
}

bool Parallel::isDone() const {
    // True at once for an empty list; step() then passes on the whole dt.
    return std::all_of(actions_.begin(), actions_.end(),
                       [](const RefPtr<TimedAction>& part) { return part->isDone(); });
}

void Parallel::stop() {
    for (RefPtr<TimedAction>& part : actions_) {
        if (part->target())
            part->stop();
    }
    TimedAction::stop();
}

Action* Parallel::clone() const {
    std::vector<TimedAction*> parts;
    parts.reserve(actions_.size());
    for (const RefPtr<TimedAction>& part : actions_)
        parts.push_back(static_cast<TimedAction*>(part->clone()));
    auto* copy = new Parallel(parts);
    copy->autorelease();
    return copy;
}

} // namespace engine
