#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action of every node. Owned by the director. Actions of a node that is not on
// stage are kept but not stepped; removing a node from the tree drops them. An action starts (takes
// its start values) on the first frame its node is on stage.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFrom(Node* target);
    // Drops every action of every node.
    void clear();
    std::size_t countFor(const Node* target) const;
    // No action of any node, running or waiting.
    bool isEmpty() const { return actions_.empty(); }
    // Advances all actions of running nodes by dt; finished actions are stopped and released.
    // Safe against actions that add or remove actions from their callbacks.
    void update(float dt);

private:
    bool removeFrom(const Node* target, Action* action);
    bool holds(const Node* target, const Action* action) const;

    std::unordered_map<const Node*, std::vector<Action*>> actions_;
    std::vector<Node*> order_; // nodes in the order their first action arrived (deterministic)
};

} // namespace engine
