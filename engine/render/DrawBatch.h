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
// The shader comes in variants for the number of texture slots in use, for masking, and the call is
// drawn with or without blending, because a software rasteriser pays for every texture lookup a
// shader names, taken or not, and for reading back what it blends over; each variant is compiled the
// first time a call needs it. Every pixel of a call runs the call's variant, so pieces are gathered
// into calls by what they need: where two pieces do not overlap, their order does not change the
// picture, and a later piece may be drawn in an earlier call that already has what it needs. Pieces
// that do overlap keep their order. Joining a piece that makes the call dearer is allowed while the
// dearer shading costs less than a draw call.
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
    };

    DrawBatch();
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    // Compiles the plainest textured shader; false (with the reason) when the GL driver refuses it.
    bool initialize(std::string& error);

    // Queues a piece: its vertices (textureSlot 0 when textured, -1 when plain: the batch puts in the
    // slot it gets; maskSlot 0 when masked) and its triangles' indices, relative to its first vertex.
    // A piece of more than kMaxVertices vertices cannot be drawn and is left out (logged).
    void add(const Piece& piece, const RenderVertex* vertices, std::size_t vertexCount,
             const std::uint16_t* indices, std::size_t indexCount);
    // A quad, corners in the order lower-left, lower-right, upper-left, upper-right.
    void addQuad(const Piece& piece, const RenderVertex (&corners)[4]);

    // Draws everything queued.
    void flush();
    // Forgets what is queued without drawing it: it is about to be covered entirely.
    void dropPending();

    // Called once per frame before drawing.
    void setProjection(float scaleX, float scaleY, float offsetX, float offsetY);
    // Fragments whose alpha is at most this are dropped (stencil writes); negative disables it.
    void setAlphaTest(float threshold);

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
        bool drawn = false;
    };

    // The draw call being gathered.
    struct Call {
        std::array<const GlTexture*, kTextureSlots> slots{};
        const GlTexture* mask = nullptr;
        float pixels = 0.0f;
        bool opaque = true;
        // Shading spent beyond what its pieces would cost in calls of their own.
        float extraCost = 0.0f;
        std::vector<RenderVertex> vertices;
        std::vector<std::uint16_t> indices;

        int slotsInUse() const;
        bool empty() const { return indices.empty(); }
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
    // The variant, compiled on first use; null (logged once) when the driver refuses it.
    const Variant* variantFor(int slotsInUse, bool masked, std::string& error);

    // [slots in use][masked]; no slot is for plain colour.
    std::array<std::array<Variant, 2>, kTextureSlots + 1> variants_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::array<float, 4> projection_{1.0f, 1.0f, 0.0f, 0.0f};
    float alphaTest_ = -1.0f;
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
