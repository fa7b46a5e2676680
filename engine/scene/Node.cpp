/*
 * Keeps the scene tree: ownership, placement, stage state and change tracking. addChild() retains
 * a child and detachChild() releases it, each passing stage entry or exit down the subtree when
 * the node is running. For drawing, visit() works out the node's transform and drawTree() hands it
 * on to the children in z-order. Actions, timers and per-frame updates are held by the director's
 * managers under the node's pointer, so those methods only forward to them. Changes travel the
 * other way, from a node up to the root, through noteChange().
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

// Gives every child a number when it is added, so equal z-orders draw in order of arrival.
std::uint64_t nextOrderOfArrival = 0;

// Drops the actions and timers of a subtree that is leaving the tree for good.
void dropActionsAndTimers(Node* node) {
    node->stopAllActions();
    Director::instance().scheduler().removeAllFor(node);
    for (Node* child : node->children())
        dropActionsAndTimers(child);
}

} // namespace

Node::Node() = default;

// Children retained elsewhere live on as roots of their own trees, so each parent link is cleared
// first; after release() the child may no longer exist.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    Director& director = Director::instance();
    director.actionManager().removeAllFrom(this);
    director.scheduler().removeAllFor(this);
    director.eventDispatcher().removeListenersFor(this);
}

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

void Node::addChild(Node* child) {
    if (child)
        addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        Log::error("Node::addChild: no child given");
        return;
    }
    if (child->parent_) {
        Log::error("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        Log::error("Node::addChild: a node cannot be its own child");
        return;
    }
    // This reference is given back in detachChild() or the destructor. All links are set before
    // onEnter() runs, so an enter handler already sees its parent and z-order.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // The counter is shared by all nodes and never reused, so a child that is removed and added
    // again draws after its equals.
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    noteChange();
    if (running_)
        child->onEnter();
}

void Node::removeChild(Node* child) {
    if (child && child->parent_ == this)
        detachChild(child, true);
}

void Node::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

void Node::removeAllChildren() {
    // Detach one at a time from the back: exit handlers may look at the remaining children.
    while (!children_.empty())
        detachChild(children_.back(), true);
}

// The exit handler runs while the child still has its parent, and release() comes last because it
// may destroy the child.
void Node::detachChild(Node* child, bool cleanUp) {
    if (child->running_)
        child->onExit();
    if (cleanUp)
        dropActionsAndTimers(child);
    // The exit handler may already have taken the child out.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    children_.erase(it);
    noteChange();
    child->parent_ = nullptr;
    child->release();
}

// Sorts a copy, leaving children_ in the order of adding. With z-orders 1, 0, 0 added in that
// order, the result is second, third, first. std::sort is not stable, so the arrival number is
// what settles ties.
std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> sorted = children_;
    std::sort(sorted.begin(), sorted.end(), [](const Node* left, const Node* right) {
        if (left->localZOrder_ != right->localZOrder_)
            return left->localZOrder_ < right->localZOrder_;
        return left->orderOfArrival_ < right->orderOfArrival_;
    });
    return sorted;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name)
            return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    assign(localZOrder_, z);
}

// Read from right to left: move the anchor to the origin, scale, then move it to its place in the
// parent. With size 100 x 50, anchor (0.5, 0.5), position (200, 100) and scale 2, the lower-left
// corner goes to (-50, -25), then (-100, -50), then (100, 50).
Transform Node::nodeToParentTransform() const {
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Where the anchor lands in the parent: at the position, or (for layers) at the position plus the
    // anchor's offset from the lower-left corner, so that the position places that corner.
    const Vec2 anchorInParent = positionIgnoresAnchor_ ? position_ + anchorInPoints : position_;
    return Transform::translation(anchorInParent.x, anchorInParent.y) * Transform::scaling(scaleX_, scaleY_) *
           Transform::translation(-anchorInPoints.x, -anchorInPoints.y);
}

Transform Node::nodeToWorldTransform() const {
    Transform transform = nodeToParentTransform();
    // Each ancestor is multiplied in on the left, so a point passes through the nearest parent
    // first and the root last.
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        transform = ancestor->nodeToParentTransform() * transform;
    return transform;
}

std::optional<Vec2> Node::convertToNodeSpace(Vec2 worldPoint) const {
    const std::optional<Transform> worldToNode = nodeToWorldTransform().inverse();
    if (!worldToNode)
        return std::nullopt;
    return worldToNode->apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
    // Set before the children enter, so a child added by a handler enters at once through
    // addChild(). The running_ test below then keeps a child that was taken out and put back from
    // entering twice.
    running_ = true;
    noteChange();
    // A handler may add or remove children; enter the ones present now that are still ours.
    const std::vector<Node*> current = children_;
    for (Node* child : current) {
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
}

// Mirrors onEnter(): children leave first, while this node still counts as running.
void Node::onExit() {
    const std::vector<Node*> current = children_;
    for (Node* child : current) {
        if (child->parent_ == this && child->running_)
            child->onExit();
    }
    running_ = false;
    noteChange();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("Node::runAction: no action given");
        return nullptr;
    }
    Director::instance().actionManager().add(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    if (action)
        Director::instance().actionManager().remove(action);
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllFrom(this);
}

int Node::numberOfRunningActions() const {
    return static_cast<int>(Director::instance().actionManager().countFor(this));
}

void Node::scheduleOnce(std::function<void()> callback, float delay, const std::string& key) {
    Director::instance().scheduler().scheduleOnce(this, std::move(callback), delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// Stamps the new global count on this node and everything above it. At a node without a parent the
// climb goes on through drawnBy_, so a change inside a stencil also reaches the clipping node and
// its ancestors. A picture kept for any of them can thus be told to be out of date by its count
// alone.
void Node::noteChange() {
    ++changeCount_;
    for (Node* node = this; node; node = node->parent_ ? node->parent_ : node->drawnBy_)
        node->treeChangeCount_ = changeCount_;
}

void Node::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!visible_)
        return;
    const Transform world = parentTransform * nodeToParentTransform();
    // When the renderer answers false, the subtree is drawn in the ordinary way.
    if (keptAsPicture_ && renderer.drawKeptPicture(*this, world))
        return;
    drawTree(renderer, world);
}

void Node::drawTree(Renderer& renderer, const Transform& worldTransform) {
    // A leaf skips the copy and sort of an empty list.
    if (children_.empty()) {
        draw(renderer, worldTransform);
        return;
    }
    const std::vector<Node*> sorted = sortedChildren();
    std::size_t next = 0;
    // Children with negative z-order lie beneath the node's own drawing, the rest on top. For -2,
    // -1, 0, 3 this loop draws two, then the node draws itself, and the last loop carries on from
    // the same index with 0 and 3.
    for (; next < sorted.size() && sorted[next]->localZOrder_ < 0; ++next)
        sorted[next]->visit(renderer, worldTransform);
    draw(renderer, worldTransform);
    for (; next < sorted.size(); ++next)
        sorted[next]->visit(renderer, worldTransform);
}

void Node::draw(Renderer&, const Transform&) {}

} // namespace engine
