#pragma once

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/GlTexture.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMeshCache.h"
#include "engine/render/TextureCache.h"

#include <functional>
#include <memory>
#include <optional>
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
// Kept pictures: a node kept as a picture that has been drawn the same, or changed in little (in the
// same place on a frame of the same size), in kStillFramesBeforeKeeping frames in a row is drawn once
// more, into a picture of the whole frame, and from then on the picture is drawn in its place, one quad.
// When something under the node changes, the renderer notes what the node would draw, piece by piece
// (a DrawRecord), and compares it with what the picture holds: where pieces differ, and only there,
// the picture is cleared and drawn again, clipped by the scissor to those few rectangles, as long as
// they cover at most kMostRepaintedShare of the frame. A bigger change, or the node moved or the frame
// resized, lets the picture go until the node is still again. A picture lasts while its node is drawn
// every frame. Inside clipping, and inside another node's picture or record, nothing is kept.
//
// Bars: on a frame wider than the visible area, the area's outermost pixel columns are stretched across
// the bars at its sides after the frame is drawn, and again where a frame drawn only where it changed
// reaches the area's left or right edge. Bars above and below keep the director's bar colour.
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
    // begin + the tree under `root` + end, with the bars beside the visible area filled.
    void drawFrame(Node& root, const Director& director);

    // Drawing only what changed. The framebuffer's pixels are `frames` frames old when the next frame
    // begins, as the platform tells it before each frame: 1 for one that keeps its pixels (an offscreen
    // framebuffer, a window presented by copying its changed areas, a preserved WebGL canvas), more for
    // a swap chain that reports its buffers' age, 0 (the default) when unknown, and then every frame is
    // drawn whole. With an age, renderFrame first notes what the frame holds, drawing nothing (a
    // DrawRecord of the whole frame), and then draws only where that differs from what the
    // framebuffer holds: each area cleared and drawn under the scissor, pieces outside it left out. A
    // frame whose screen model changed, a redraw asked for, or a change over more than
    // kMostRepaintedShare of the frame is drawn whole. What the frame draws is noted once, vertices and
    // all (a DrawList), and each area is drawn from that note: the scene is walked once however many
    // areas change.
    void setFramebufferAge(int frames) { framebufferAge_ = frames; }
    void renderFrame(const Director& director, const std::function<void()>& drawContent) override;
    // What the last frame rendered changed, in framebuffer pixels (lower-left origin): what the
    // platform has to present. Empty when it changed nothing; the whole framebuffer after a whole frame.
    const std::vector<Rect>& changedLastFrame() const { return changedLastFrame_; }
    bool lastFrameWasWhole() const { return lastFrameWasWhole_; }
    // Called when a frame drawn only where it changed is about to draw, before anything is drawn into
    // the framebuffer, with every rectangle it will draw in (framebuffer pixels, lower-left origin: the
    // changed areas and the bars beside them; what changedLastFrame then holds), for a platform that is
    // told beforehand (EGL_KHR_partial_update's damage region). Not called for a whole frame.
    void setBeforeDrawingAreas(std::function<void(const std::vector<Rect>&)> callback) {
        beforeDrawingAreas_ = std::move(callback);
    }
    // Frames of changes remembered for a framebuffer older than one frame; an older one is drawn whole.
    static constexpr std::size_t kRememberedChanges = 4;

    // Whether every frame's end reads the GL errors (on by default). A browser answers glGetError only
    // after the GPU process has caught up, which costs a frame milliseconds: a players' page goes without.
    void setFrameErrorCheck(bool on) { frameErrorCheck_ = on; }

    // Draw calls of the last finished frame.
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Vertices of the last finished frame that were dropped unseen under an opaque quad.
    int hiddenVerticesLastFrame() const { return hiddenVerticesLastFrame_; }
    // Nodes of the last finished frame drawn from their kept picture.
    int keptPicturesShownLastFrame() const { return keptPicturesShownLastFrame_; }
    // Pixels of kept pictures drawn again where their nodes changed in the last finished frame.
    float repaintedPixelsLastFrame() const { return repaintedPixelsLastFrame_; }

    // Frames a node kept as a picture must be drawn unchanged, or changed in little, before its
    // picture is made.
    static constexpr int kStillFramesBeforeKeeping = 2;
    // The largest share of the frame a picture is drawn again in when its node changes, and so what
    // a change "in little" is. Beyond it, drawing the node as usual costs less than drawing the changed
    // part into the picture and then the picture.
    static constexpr float kMostRepaintedShare = 0.5f;

    TextureCache& textures() { return textures_; }
    LabelAtlas& labelAtlas() { return labelAtlas_; }

    void drawColorLayer(const ColorLayer& layer, const Transform& worldTransform) override;
    void drawSprite(const Sprite& sprite, const Transform& worldTransform) override;
    void drawLabel(const Label& label, const Transform& worldTransform) override;
    void drawShapes(const DrawNode& shapes, const Transform& worldTransform) override;
    void beginClipping(const ClippingNode& clipper, const Transform& worldTransform) override;
    void endClipping(const ClippingNode& clipper) override;
    bool drawKeptPicture(Node& node, const Transform& worldTransform) override;
    void releaseTextures(const std::string& assetFolder) override;
    bool preloadTexture(const std::string& assetPath) override { return textures_.preload(assetPath); }
    void prepareShaders() override { batch_.prepareVariants(); }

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

    // Where a kept node is drawn: its place and the frame's.
    struct Placement {
        Transform worldTransform;
        Size framePixels;
        float pixelsPerPoint = 0.0f;
        Vec2 visibleOrigin;

        bool operator==(const Placement&) const = default;
    };
    // A node kept as a picture as it was last drawn, and its picture once made.
    struct KeptPicture {
        Placement placement;
        std::uint64_t treeChangeCount = 0;
        // What the node drew the last time it was drawn or noted: what the picture shows, once made.
        DrawRecord record;
        // Frames in a row drawn the same or changed in little.
        int stillFrames = 0;
        unsigned long lastFrame = 0;
        std::unique_ptr<GlRenderTarget> picture;
        // The driver could not make a picture of this size: the node is drawn as usual.
        bool refused = false;
    };
    // What the stencil buffer does to what is drawn, a part of every piece's fingerprint.
    enum class StencilStep : std::uint8_t { Off, Test, RaiseFrame, RaiseShape, LowerShape, LowerFrame };

    // The screen model a frame was drawn for: the next frame is drawn whole when it changes.
    struct FrameShape {
        Size frame;
        Rect viewport;
        float pixelsPerPoint = 0.0f;
        Vec2 visibleOrigin;
        Color4B bars;

        bool operator==(const FrameShape&) const = default;
    };

    GlRenderer() = default;

    // The frame's size, scale and place, for the pieces' pixels; no GL.
    void setFrameModel(Size framePixels, float pixelsPerPoint, Vec2 visibleOrigin, Vec2 framePosition);
    // The GL state every frame starts from: viewport, scissor over the frame, blending, projection.
    void prepareFrameState();
    // Notes what `drawContent` draws into notedFrame_ and notedList_, drawing nothing.
    void noteFrame(const Director& director, const std::function<void()>& drawContent);
    // The areas (frame pixels) this frame must draw, from what it holds, what the framebuffer holds and
    // its age; nothing for a frame to draw whole.
    std::optional<std::vector<Rect>> framebufferDamage(const Director& director, const FrameShape& shape);
    // Stretches the visible area's outermost pixel columns across the bars to its left and right, so
    // the scene's background runs on without a seam: in the rows of `area` (frame pixels), on each side
    // it reaches. Call after the frame's drawing is flushed; it leaves the frame's viewport and
    // projection, so endFrame comes next. Returns what it drew, in framebuffer pixels.
    std::vector<Rect> fillSideBars(const Director& director, const Rect& area);
    // The bars fillSideBars draws for `area`, in framebuffer pixels: none where it reaches no bar.
    static std::vector<Rect> sideBarsBeside(const Director& director, const Rect& area);
    // Draws `drawContent` inside each of `areas` (frame pixels) over the frame the framebuffer holds:
    // from notedList_ while it holds the frame, else by walking the scene again for each area.
    void drawAreas(const Director& director, const std::vector<Rect>& areas,
                   const std::function<void()>& drawContent);
    // Draws what notedList_ holds, as drawing the scene again would.
    void drawNotedList();
    // Whether notedList_ draws an opaque upright quad over every pixel of `area` (frame pixels).
    bool notedListHides(const Rect& area) const;

    // Draws `node` and its children into the frame as usual, noting in `record` what it draws.
    void drawRecorded(Node& node, const Transform& worldTransform, DrawRecord& record);
    // Notes in `record` what `node` and its children would draw, drawing nothing.
    void recordOnly(Node& node, const Transform& worldTransform, DrawRecord& record);
    // Draws `node` and its children into a new picture of the whole frame, noting in `record` what it
    // draws; nothing (logged) when the driver cannot make one, and then nothing has been drawn.
    std::unique_ptr<GlRenderTarget> makePicture(Node& node, const Transform& worldTransform,
                                                DrawRecord& record);
    // Draws `node` and its children into `picture` inside each of `areas` (frame pixels), cleared
    // first.
    void paintPicture(GlRenderTarget& picture, Node& node, const Transform& worldTransform,
                      const std::vector<Rect>& areas);
    // Whether a change over `areas` is small enough to draw into a picture.
    bool worthRepainting(const std::vector<Rect>& areas) const;
    // Queues `picture` over the whole frame.
    void addFramePicture(const GlRenderTarget& picture);

    // Notes a piece in the record and the list being made, if any, and draws it unless only noting.
    // `upright` for an upright quad drawn straight into the colour buffer.
    void submitPiece(const DrawBatch::Piece& piece, const RenderVertex* vertices, std::size_t vertexCount,
                     const std::uint16_t* indices, std::size_t indexCount,
                     const std::optional<DrawList::Upright>& upright = std::nullopt);
    // Queues a piece for the batch, touching frame pixels `pixels`: first drops what it hides of what is
    // queued, and leaves out a piece outside the area being drawn.
    void drawPiece(const DrawBatch::Piece& piece, const RenderVertex* vertices, std::size_t vertexCount,
                   const std::uint16_t* indices, std::size_t indexCount, const Rect& pixels,
                   const std::optional<DrawList::Upright>& upright);
    // Notes a piece in the record being made.
    void recordPiece(const DrawBatch::Piece& piece, const RenderVertex* vertices, std::size_t vertexCount,
                     const std::uint16_t* indices, std::size_t indexCount, const Rect& pixels);
    // The frame pixels around `vertices`, in whole pixels.
    Rect framePixelsAround(const RenderVertex* vertices, std::size_t count) const;
    // Enters a step of stencil-buffer clipping at stencil value `reference` (what is queued is drawn
    // first); `alphaTest` drops a stencil shape's texels at or below it. Only noted while recording only.
    void setStencilStep(StencilStep step, int reference, float alphaTest = -1.0f);
    // The GL state of a step, in the packed form stencilState_ holds.
    void applyStencilStep(std::uint64_t packed);
    static std::uint64_t packStencilStep(StencilStep step, int reference, float alphaTest);

    // Appends a quad (corners in local space: lower-left, lower-right, upper-left, upper-right) with the
    // texture coordinates given for the same corners.
    void addQuad(const Transform& world, const Rect& local, const GlTexture* texture, const Vec2 (&uv)[4],
                 Color4B premultiplied);
    // Whether an upright quad covers every pixel of `area` (frame pixels).
    bool coversArea(const DrawList::Upright& quad, const Rect& area) const;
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
    // Folders whose textures go at the start of the next frame, when no piece of the last one is kept.
    std::vector<std::string> texturesToRelease_;
    LabelAtlas labelAtlas_;
    // The visible area's left and right edge columns (texel columns 0 and 1), for the bars.
    std::unique_ptr<GlTexture> barEdges_;
    // Shapes as tessellated in the frames before, and scratch space for their vertices, kept to spare
    // an allocation per shape node and frame.
    ShapeMeshCache shapeMeshes_;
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
    bool frameErrorCheck_ = true;
    // This frame's clear colour is black; an opaque quad over the whole frame has been queued.
    bool clearedToBlack_ = false;
    bool frameHidden_ = false;
    // Set while a kept picture is being drawn.
    bool drawingPicture_ = false;
    // The draw calls made before this part of the frame (the frame, or a picture) began.
    int partFirstDrawCall_ = 0;
    // While a picture or the frame is drawn again inside one of its areas, the area (frame pixels).
    const Rect* paintingArea_ = nullptr;
    // Set while a frame is drawn only where it changed: nothing is kept as a picture then.
    bool drawingFrameAreas_ = false;
    // The record being made while a kept node is drawn or noted, and whether nothing is drawn meanwhile.
    DrawRecord* recording_ = nullptr;
    bool recordOnly_ = false;
    DrawRecord changedRecord_;
    // The stencil step in effect, as a number for fingerprints.
    std::uint64_t stencilState_ = 0;
    int drawCallsLastFrame_ = 0;
    int hiddenVerticesLastFrame_ = 0;
    int keptPicturesShown_ = 0;
    int keptPicturesShownLastFrame_ = 0;
    float repaintedPixels_ = 0.0f;
    float repaintedPixelsLastFrame_ = 0.0f;
    // Drawing only what changed: see setFramebufferAge.
    int framebufferAge_ = 0;
    // What the framebuffer's newest frame holds, once known, and the screen model it was drawn for.
    DrawRecord frameRecord_;
    bool frameRecordKnown_ = false;
    FrameShape frameShape_;
    DrawRecord notedFrame_;
    // What the frame noted last draws, and whether it still can be drawn from: false once a label page
    // it samples was emptied or made anew while it was noted.
    DrawList notedList_;
    bool notedListUsable_ = false;
    // The list being noted, if any.
    DrawList* noting_ = nullptr;
    // The areas each of the last frames changed (frame pixels), the newest first.
    std::vector<std::vector<Rect>> recentChanges_;
    std::vector<Rect> changedLastFrame_;
    bool lastFrameWasWhole_ = true;
    std::function<void(const std::vector<Rect>&)> beforeDrawingAreas_;
};

} // namespace engine
