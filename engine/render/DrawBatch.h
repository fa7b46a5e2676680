#pragma once

#include "engine/core/Rect.h"
#include "engine/render/RenderVertex.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlTexture;
class ShaderProgram;

// Geometry waiting to be drawn, and the draw calls that draw it. Pieces (a sprite's quad, a label's
// picture, a shape) are queued as they come and drawn when the GL state is about to change or the
// frame ends. Up to kTextureSlots different textures share a call (the shader picks one per vertex),
// and one clipping-mask texture on a unit of its own.
//
// The shader comes in variants for the number of texture slots in use, for masking, and a plain one
// for calls with nothing to choose or test per vertex, and the call is drawn with or without blending,
// because a software rasteriser pays for every texture lookup and test a shader names, taken or not,
// and for reading back what it blends over; each variant is compiled the first time a call needs it
// (unless sent to the driver ahead), and the driver may free its shader compiler after each.
// Every pixel of a call runs the call's variant, so pieces are gathered into calls by what they need:
// where two pieces do not overlap, their order does not change the picture, and a later piece may be
// drawn in an earlier call that already has what it needs. Pieces that do overlap keep their order.
// Joining a piece that makes the call dearer is allowed while the dearer shading costs less than a
// draw call.
class DrawBatch {
public:
    static constexpr int kTextureSlots = 4;
    // 16-bit indices are all that GLES 2 promises.
    static constexpr std::size_t kMaxVertices = 65535;

    // What the batch needs to know of a piece besides its vertices.
    struct Piece {
        const GlTexture* texture = nullptr; // null for plain colour
        const GlTexture* mask = nullptr;    // the clipping mask picture its vertices sample, or null
        float pixels = 0.0f;                // about how many frame pixels it covers
        bool opaque = false;                // every pixel it covers ends up exactly its colour
        bool alphaTested = false;           // its texels' own alpha decides which are drawn
    };

    // What a call's shader must do; each different need is a shader variant.
    struct ShaderNeeds {
        int slots = 0;       // textures sampled
        bool masked = false; // samples a clipping mask
        bool textured = false;
        bool untextured = false;
        bool alphaTested = false;

        static ShaderNeeds of(const Piece& piece);
        ShaderNeeds joined(const ShaderNeeds& other, bool newTexture) const;
        // One texture for every vertex, or none for any, and no test: the shortest shader.
        bool isPlain() const { return slots <= 1 && !masked && !alphaTested && !(textured && untextured); }
    };

    DrawBatch();
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    // Compiles the plain variants, textured and untextured; false (with the reason) when the GL driver
    // refuses them.
    bool initialize(std::string& error);
    // Sends every variant not built yet to the driver to build, waiting for none: each is then ready, or
    // nearly, when a call first needs it. Worth it only where the driver builds beside the caller (a
    // browser's GPU process).
    void prepareVariants();

    // Queues a piece: its vertices (textureSlot 0 when textured, -1 when plain: the batch puts in the
    // slot it gets; maskSlot 0 when masked) and its triangles' indices, relative to its first vertex.
    // A piece of more than kMaxVertices vertices cannot be drawn and is left out (logged).
    void add(const Piece& piece, const RenderVertex* vertices, std::size_t vertexCount,
             const std::uint16_t* indices, std::size_t indexCount);
    // A quad, corners in the order lower-left, lower-right, upper-left, upper-right.
    void addQuad(const Piece& piece, const RenderVertex (&corners)[4]);
    // The two triangles of a quad with its corners in that order.
    static constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

    // Draws everything queued.
    void flush();
    // Forgets what is queued without drawing it: it is about to be covered entirely.
    void dropPending();
    // Forgets the queued pieces that lie wholly inside `cover` (design points): an opaque piece about to
    // be queued covers them. Looks at the most recent pieces only.
    void dropCoveredBy(const Rect& cover);
    // Scales the colour of everything queued by `factor` (0 to 1), keeping its alpha: what translucent
    // black drawn over all of it would do.
    void darkenQueued(float factor);

    // Called once per frame before drawing.
    void setProjection(float scaleX, float scaleY, float offsetX, float offsetY);
    // Fragments whose alpha is at most this are dropped (stencil writes); negative disables it.
    void setAlphaTest(float threshold);
    // What one more draw call costs, in the units of shading a pixel that decide whether a piece joins
    // a call of a dearer shader: on Mesa's software rasteriser about the shading of 20,000 pixels from
    // one texture for calls over the whole frame (kDrawCallCost), a share of that for calls the scissor
    // keeps inside a small area, whose triangles reach few of the rasteriser's tiles.
    void setDrawCallCost(float cost);
    static constexpr float kDrawCallCost = 60000.0f;

    int drawCalls() const { return drawCalls_; }
    // Vertices dropped by dropPending.
    int droppedVertices() const { return droppedVertices_; }
    void resetDrawCalls() {
        drawCalls_ = 0;
        droppedVertices_ = 0;
    }

private:
    struct Variant {
        std::unique_ptr<ShaderProgram> program;
        int projectionLocation = -1;
        int alphaTestLocation = -1;
        bool refused = false;
    };

    struct QueuedPiece {
        Piece piece;
        Rect bounds; // design points, around its vertices
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        bool done = false; // drawn, or dropped unseen
    };

    // The draw call being gathered.
    struct Call {
        std::array<const GlTexture*, kTextureSlots> slots{};
        ShaderNeeds needs;
        const GlTexture* mask = nullptr;
        float pixels = 0.0f;
        bool opaque = true;
        // Shading spent beyond what its pieces would cost in calls of their own.
        float extraCost = 0.0f;
        std::vector<RenderVertex> vertices;
        std::vector<std::uint16_t> indices;

        bool empty() const { return indices.empty(); }
        // Whether `texture` would take a slot the call does not have yet.
        bool needsSlotFor(const GlTexture* texture) const;
    };

    // Goes through the queue once, taking into `call_` every piece not drawn yet that nothing queued
    // before it and not drawn overlaps and that joins for at most `allowedExtra`; returns how many it
    // took.
    std::size_t gather(float allowedExtra);
    // What joining `piece` costs beyond drawing it in a call of its own, or a negative number when it
    // cannot join (no free slot, another mask, too many vertices).
    float joiningCost(const QueuedPiece& queued) const;
    void join(QueuedPiece& queued);
    // Issues `call_` as one draw call and empties it.
    void issue();
    void clearQueue();
    // The shader variant for that many texture slots, masked or not, plain or not, sent to the driver.
    static std::unique_ptr<ShaderProgram> startVariant(int slots, bool masked, bool plain);
    // The variant for `needs` under the current alpha test, compiled on first use; null (logged once)
    // when the driver refuses it. The driver's compiler is let go after a build unless `keepCompiler`
    // (more builds follow at once).
    const Variant* variantFor(const ShaderNeeds& needs, std::string& error, bool keepCompiler = false);

    // [slots in use][masked][plain]; no slot is for plain colour.
    std::array<std::array<std::array<Variant, 2>, 2>, kTextureSlots + 1> variants_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::array<float, 4> projection_{1.0f, 1.0f, 0.0f, 0.0f};
    float alphaTest_ = -1.0f;
    float drawCallCost_ = kDrawCallCost;
    std::vector<QueuedPiece> queue_;
    std::vector<RenderVertex> queuedVertices_;
    std::vector<std::uint16_t> queuedIndices_;
    // Scratch for gather: bounds of the pieces passed over.
    std::vector<Rect> passedOver_;
    Call call_;
    int drawCalls_ = 0;
    int droppedVertices_ = 0;
};

} // namespace engine
