#pragma once

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeTessellator.h"
#include "engine/render/TextureCache.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Director;
class Node;

// The GLES 2 renderer. Everything is drawn by one shader into shared batches: sprites, label pictures
// from the shared label atlas, plain-colour layers and shapes. The batch gathers pieces into draw calls
// by the shader variant and blending they need, keeping the order of pieces that overlap; it draws
// what is queued when stencil-buffer state changes and at the end of the frame, so a frame costs a
// handful of draw calls. Pieces still queued when an opaque quad covers the whole frame (a backdrop
// under a full-screen picture) are dropped.
//
// Clipping: a clipping node whose stencil is a single sprite becomes a mask that the fragment shader
// samples (the stencil picture's alpha against the threshold), so clipped tiles batch with everything
// else. Pieces wholly inside the mask's solid part or wholly outside its picture need no lookup and are
// drawn or left out whole; a piece that is the stencil's own picture in the same place tests its own
// alpha instead. Other stencils, and clipping nested inside a mask, use the stencil buffer.
//
// Kept pictures: a node kept as a picture that has been drawn the same (nothing under it changed, in the
// same place on a frame of the same size) in kStillFramesBeforeKeeping frames after the one it changed
// in is drawn once more, into a picture of the whole frame, and from then on the picture is drawn in its
// place, one quad, until it changes. A picture lasts while its node is drawn every frame; it is let go
// when the node changes or is not drawn. Inside clipping, and inside another node's picture, nothing is
// kept.
//
// Needs a current GLES 2 context for its whole life.
class GlRenderer : public Renderer {
public:
    // Nothing, with the reason in `error`, when the GL context cannot run the renderer's shader.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;

    // Starts a frame of `framePixels`, where a design point is `pixelsPerPoint` pixels and the frame's
    // lower-left corner is design point `visibleOrigin`. The frame is drawn into the framebuffer with its
    // lower-left corner at pixel `framePosition`; nothing outside it is touched. Clears colour and stencil.
    void beginFrame(Size framePixels, float pixelsPerPoint, Vec2 visibleOrigin,
                    Color4B clearColor = Color4B::black(), Vec2 framePosition = Vec2());
    // The same, with the director's screen model: the visible area, and bars beside it.
    void beginFrame(const Director& director) override;
    // Sends what is still pending. Call before reading pixels or swapping.
    void endFrame() override;
    // begin + the tree under `root` + end.
    void drawFrame(Node& root, const Director& director);

    // Draw calls of the last finished frame.
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Vertices of the last finished frame that were dropped unseen under an opaque quad.
    int hiddenVerticesLastFrame() const { return hiddenVerticesLastFrame_; }
    // Nodes of the last finished frame drawn from their kept picture.
    int keptPicturesShownLastFrame() const { return keptPicturesShownLastFrame_; }

    // Frames a node kept as a picture must be drawn unchanged before its picture is made.
    static constexpr int kStillFramesBeforeKeeping = 2;

    TextureCache& textures() { return textures_; }
    LabelAtlas& labelAtlas() { return labelAtlas_; }

    void drawColorLayer(const ColorLayer& layer, const Transform& worldTransform) override;
    void drawSprite(const Sprite& sprite, const Transform& worldTransform) override;
    void drawLabel(const Label& label, const Transform& worldTransform) override;
    void drawShapes(const DrawNode& shapes, const Transform& worldTransform) override;
    void beginClipping(const ClippingNode& clipper, const Transform& worldTransform) override;
    void endClipping(const ClippingNode& clipper) override;
    bool drawKeptPicture(Node& node, const Transform& worldTransform) override;

private:
    struct Clip {
        const ClippingNode* node = nullptr;
        bool usesMask = false;
        // Mask clipping: design point -> place in the stencil picture -> texture coordinate.
        const GlTexture* maskTexture = nullptr;
        Transform worldToPlace;
        Transform placeToTexture;
        float threshold = 0.0f;
        bool inverted = false;
    };

    // What a kept node's picture shows: the node's tree as of a change count, placed on a frame.
    struct PictureKey {
        std::uint64_t treeChangeCount = 0;
        Transform worldTransform;
        Size framePixels;
        float pixelsPerPoint = 0.0f;
        Vec2 visibleOrigin;

        bool operator==(const PictureKey&) const = default;
    };
    // A node kept as a picture as it was last drawn, and its picture once made.
    struct KeptPicture {
        PictureKey key;
        int stillFrames = 0;
        unsigned long lastFrame = 0;
        std::unique_ptr<GlRenderTarget> picture;
        // The driver could not make a picture of this size: the node is drawn as usual.
        bool refused = false;
    };

    GlRenderer() = default;

    // Draws `node` and its children into a new picture of the whole frame; nothing (logged) when the
    // driver cannot make one, and then nothing has been drawn.
    std::unique_ptr<GlRenderTarget> drawPicture(Node& node, const Transform& worldTransform);
    // Queues `picture` over the whole frame.
    void addFramePicture(const GlRenderTarget& picture);

    // Appends a quad (corners in local space: lower-left, lower-right, upper-left, upper-right) with the
    // texture coordinates given for the same corners.
    void addQuad(const Transform& world, const Rect& local, const GlTexture* texture, const Vec2 (&uv)[4],
                 Color4B premultiplied);
    // Whether the quad covers every pixel of the frame, upright and drawn straight into the colour
    // buffer (no clip, no stencil pass).
    bool coversFrame(const Transform& world, const Rect& local) const;
    // Frame pixels covered by `localArea` square units drawn through `world`.
    float coveredPixels(const Transform& world, float localArea) const;
    // Fits a piece to the active mask clip, if any: fills its vertices' mask fields and its mask, or
    // finds that it needs none (wholly inside or outside the window, or clipped to its own picture's
    // shape, which its own alpha test does). False when nothing of it is inside the window.
    bool clipToMask(DrawBatch::Piece& piece, RenderVertex* vertices, std::size_t count) const;
    const Clip* activeMask() const;
    bool beginMaskClipping(const ClippingNode& clipper, const Transform& worldTransform);
    void beginStencilClipping(const ClippingNode& clipper, const Transform& worldTransform);
    void endStencilClipping();
    // A quad over the whole frame that writes only the stencil buffer.
    void addFrameQuad();

    DrawBatch batch_;
    TextureCache textures_;
    LabelAtlas labelAtlas_;
    // Scratch space for shapes, kept to spare an allocation per shape node and frame.
    ShapeTessellator::Mesh mesh_;
    std::vector<RenderVertex> shapeVertices_;
    std::vector<Clip> clips_;
    int stencilDepth_ = 0;
    // Set while a stencil node draws its shape into the stencil buffer.
    bool writingStencil_ = false;
    Size framePixels_;
    float pixelsPerPoint_ = 1.0f;
    Vec2 visibleOrigin_;
    // Where the frame lies in the framebuffer, in pixels.
    Vec2 framePosition_;
    std::unordered_map<const Node*, KeptPicture> keptPictures_;
    unsigned long frameIndex_ = 0;
    // This frame's clear colour is black; an opaque quad over the whole frame has been queued.
    bool clearedToBlack_ = false;
    bool frameHidden_ = false;
    // Set while a kept picture is being drawn.
    bool drawingPicture_ = false;
    int drawCallsLastFrame_ = 0;
    int hiddenVerticesLastFrame_ = 0;
    int keptPicturesShown_ = 0;
    int keptPicturesShownLastFrame_ = 0;
};

} // namespace engine
