#pragma once

#include "engine/core/Transform.h"

#include <functional>
#include <string>

namespace engine {

class ClippingNode;
class ColorLayer;
class Director;
class DrawNode;
class Label;
class Node;
class Sprite;

// What nodes draw through. Each drawable node kind hands itself over with its world transform (its
// local space to design points); the implementation turns that into batched GPU work. Node colour,
// opacity and flip are read from the node.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Around every frame the director draws: start a picture of the director's screen model, and
    // send what is still pending. Renderers that keep no frame state need neither.
    virtual void beginFrame(const Director& /*director*/) {}
    virtual void endFrame() {}
    // One frame the director draws: `drawContent` sends the frame's nodes through this renderer. A
    // renderer that draws only what changed may send them more than once (to note what the frame holds,
    // then once for each changed area); the base draws them once between beginFrame and endFrame.
    virtual void renderFrame(const Director& director, const std::function<void()>& drawContent) {
        beginFrame(director);
        drawContent();
        endFrame();
    }

    virtual void drawColorLayer(const ColorLayer& layer, const Transform& worldTransform) = 0;
    virtual void drawSprite(const Sprite& sprite, const Transform& worldTransform) = 0;
    virtual void drawLabel(const Label& label, const Transform& worldTransform) = 0;
    virtual void drawShapes(const DrawNode& shapes, const Transform& worldTransform) = 0;
    // Everything drawn between these two calls is clipped to the clipping node's stencil window.
    virtual void beginClipping(const ClippingNode& clipper, const Transform& worldTransform) = 0;
    virtual void endClipping(const ClippingNode& clipper) = 0;
    // A node kept as a picture (Node::setKeptAsPicture) comes here before it and its children are
    // drawn. True when the renderer has drawn them itself (from a picture of them it keeps, or piece by
    // piece while noting what they draw); false when the node draws them as usual. The base keeps no
    // pictures.
    virtual bool drawKeptPicture(Node& /*node*/, const Transform& /*worldTransform*/) { return false; }
    // Nothing on stage draws the pictures under `assetFolder` (e.g. "res/HDR/") any more: their
    // textures may go before the next frame; one drawn again later loads again.
    virtual void releaseTextures(const std::string& /*assetFolder*/) {}

    // Work that the first frame needing it would do, done ahead while little is drawn (a scene that
    // shows one picture and waits), a piece a frame: the picture of the image asset at `assetPath`
    // made ready to draw (true once it is), and every shader the renderer may use sent to be built.
    // The base has nothing to prepare.
    virtual bool preloadTexture(const std::string& /*assetPath*/) { return true; }
    virtual void prepareShaders() {}
};

} // namespace engine
