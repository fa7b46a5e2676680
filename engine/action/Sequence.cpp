/*
 * Plays its parts in order, with current_ as the index of the running one and the list size as the
 * mark for done. step() spends its time on that part, and on each finish moves the index and
 * starts the next part with what is left. Starting again rewinds to the first part.
 */
#include "engine/action/Sequence.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

float totalDuration(const std::vector<TimedAction*>& actions) {
    float total = 0.0f;
    for (const TimedAction* action : actions) {
        if (action)
            total += action->duration();
    }
    return total;
}

} // namespace

Sequence::Sequence(const std::vector<TimedAction*>& actions) : TimedAction(totalDuration(actions)) {
    for (TimedAction* action : actions) {
        if (action)
            actions_.emplace_back(action);
        else
            Log::error("Sequence: a part is missing; it is left out");
    }
}

Sequence* Sequence::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Sequence* Sequence::create(const std::vector<TimedAction*>& actions) {
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

void Sequence::start(Node* target) {
    TimedAction::start(target);
    current_ = 0;
    if (!actions_.empty())
        actions_.front()->start(target);
}

void Sequence::step(float dt) {
    Node* owner = target();
    if (!owner)
        return;
    float remaining = dt;
    // Example: with 0.2 s left in one part and a next part of 0.1 s, a step of 0.5 s passes 0.3 s
    // on, then reports 0.2 s as overshoot. Zero-length parts finish here too, even with no time
    // remaining.
    while (current_ < actions_.size()) {
        TimedAction& part = *actions_[current_];
        part.step(remaining);
        if (target() != owner)
            return; // a call-back inside stopped this sequence
        if (!part.isDone())
            return;
        // The next part starts now, from the values the earlier parts left, with the time left over.
        remaining = part.overshoot();
        ++current_;
        if (current_ < actions_.size())
            actions_[current_]->start(owner);
    }
    // An empty sequence comes straight here and gives back all of dt.
    setOvershoot(remaining);
}

bool Sequence::isDone() const {
    return current_ >= actions_.size();
}

void Sequence::stop() {
    // After the last part current_ is one past the end, so the bound is checked before indexing.
    if (current_ < actions_.size() && actions_[current_]->target())
        actions_[current_]->stop();
    TimedAction::stop();
}

Action* Sequence::clone() const {
    std::vector<TimedAction*> parts;
    parts.reserve(actions_.size());
    for (const RefPtr<TimedAction>& part : actions_)
        parts.push_back(static_cast<TimedAction*>(part->clone()));
    return create(parts);
}

} // namespace engine
