/*
 * Draws children through a window cut by a stencil node. The stencil is held apart from the child
 * list, so nothing in the tree walk reaches it: this class passes stage entry and exit on to it by
 * hand, and a drawn-by link carries its changes back here.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

// Others may still retain the stencil, so its plain back pointer is cleared before this node goes.
ClippingNode::~ClippingNode() {
    if (stencil_)
        stencil_->setDrawnBy(nullptr);
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get())
        return;
    // The stencil lives on stage exactly while the clipping node does.
    if (stencil_ && stencil_->isRunning())
        stencil_->onExit();
    if (stencil_)
        stencil_->setDrawnBy(nullptr);
    stencil_ = stencil;
    // Changes of the stencil are changes of what this node draws.
    if (stencil_)
        stencil_->setDrawnBy(this);
    noteChange();
    if (stencil_ && isRunning())
        stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_)
        stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning())
        stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!isVisible())
        return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The renderer needs this node's full transform; Node::visit is given the parent's because it
    // multiplies in the node's own.
    renderer.beginClipping(*this, parentTransform * nodeToParentTransform());
    Node::visit(renderer, parentTransform);
    renderer.endClipping(*this);
}

} // namespace engine
