/*
 * Holds a list of retained actions for each node and steps them in the order kept in order_. A
 * node with actions is in both actions_ and order_, and leaves both when its last action goes.
 * add() only stores an action; update() starts it on its first step, so a null target marks one
 * still waiting. Nodes are retained only while their actions are stepped, so a node's actions must
 * be removed before it is destroyed.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

// An action that never started has no target and gets no stop(). The release comes last because it
// may destroy the action.
void stopAndRelease(Action* action) {
    if (action->target())
        action->stop();
    action->release();
}

} // namespace

ActionManager::~ActionManager() {
    clear();
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target)
        return;
    if (action->target() && action->target() != target) {
        Log::error("ActionManager: an action can run on one node only; clone it for another");
        return;
    }
    // This lookup creates the list if there is none. A new list cannot contain the action, so the
    // duplicate check never returns with an empty entry left behind.
    std::vector<Action*>& list = actions_[target];
    if (std::find(list.begin(), list.end(), action) != list.end())
        return;
    if (list.empty())
        order_.push_back(target);
    action->retain();
    list.push_back(action);
}

void ActionManager::remove(Action* action) {
    if (!action)
        return;
    if (action->target() && removeFrom(action->target(), action))
        return;
    // Not started yet: it has no target to look it up by.
    for (Node* node : order_) {
        if (removeFrom(node, action))
            return;
    }
}

bool ActionManager::removeFrom(const Node* target, Action* action) {
    auto entry = actions_.find(target);
    if (entry == actions_.end())
        return false;
    std::vector<Action*>& list = entry->second;
    auto it = std::find(list.begin(), list.end(), action);
    if (it == list.end())
        return false;
    list.erase(it);
    if (list.empty()) {
        actions_.erase(entry);
        order_.erase(std::find(order_.begin(), order_.end(), target));
    }
    // Done after both containers are updated, as stop() may call back into this manager.
    stopAndRelease(action);
    return true;
}

void ActionManager::removeAllFrom(Node* target) {
    auto entry = actions_.find(target);
    if (entry == actions_.end())
        return;
    // Take the list out first: stopping an action may run code that touches this manager.
    std::vector<Action*> list = std::move(entry->second);
    actions_.erase(entry);
    order_.erase(std::find(order_.begin(), order_.end(), target));
    for (Action* action : list)
        stopAndRelease(action);
}

void ActionManager::clear() {
    // Swapped into a local map first, so an action added while others are being stopped goes into
    // the emptied manager and cannot disturb this loop.
    std::unordered_map<const Node*, std::vector<Action*>> all;
    all.swap(actions_);
    order_.clear();
    for (auto& [node, list] : all) {
        for (Action* action : list)
            stopAndRelease(action);
    }
}

std::size_t ActionManager::countFor(const Node* target) const {
    auto entry = actions_.find(target);
    return entry == actions_.end() ? 0 : entry->second.size();
}

bool ActionManager::holds(const Node* target, const Action* action) const {
    auto entry = actions_.find(target);
    return entry != actions_.end() &&
           std::find(entry->second.begin(), entry->second.end(), action) != entry->second.end();
}

void ActionManager::update(float dt) {
    // Call-backs may add, remove or end actions and nodes: work from a copy and keep what is being
    // stepped alive until its step is over.
    const std::vector<Node*> nodes = order_;
    for (Node* node : nodes) {
        // An earlier node's call-back may have removed this one, even destroyed it. The lookup
        // uses only the address, so a node without an entry is skipped before isRunning() touches
        // it.
        auto entry = actions_.find(node);
        if (entry == actions_.end() || !node->isRunning())
            continue;
        const std::vector<Action*> snapshot = entry->second;
        node->retain();
        for (Action* action : snapshot)
            action->retain();
        for (Action* action : snapshot) {
            // An action removed by one stepped before it is still alive through the snapshot but
            // must not step. One added meanwhile is not in the snapshot and waits for the next
            // update.
            if (!holds(node, action))
                continue;
            // Start and first step share a frame, so with a dt of 0.016 the action has already
            // advanced 0.016 s.
            if (!action->target())
                action->start(node);
            action->step(dt);
            // If the step itself removed the action, removeFrom() finds nothing and does not stop
            // it twice.
            if (action->isDone())
                removeFrom(node, action);
        }
        for (Action* action : snapshot)
            action->release();
        node->release();
    }
}

} // namespace engine
