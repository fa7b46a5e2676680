#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where the stencil node has ink: pixels of the stencil whose alpha is
// greater than the alpha threshold form the window (or, inverted, everything else). The stencil is
// placed in the clipping node's space and is never drawn itself.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil);

    Node* stencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    void setAlphaThreshold(float threshold) { assign(alphaThreshold_, threshold); }
    float alphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { assign(inverted_, inverted); }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parentTransform) override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

} // namespace engine
