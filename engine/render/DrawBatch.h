#pragma once

#include "engine/render/RenderVertex.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlTexture;
class ShaderProgram;

// Geometry waiting to be drawn with one call. Up to kTextureSlots different textures share a batch
// (the shader picks one per vertex), and one clipping-mask texture on a unit of its own, so sprites of
// a sheet, text from the label atlas and clipped tiles interleave without breaking it. Anything that
// changes GL state flushes first.
//
// The shader comes in variants for the number of texture slots in use and for masking, because a
// software rasteriser pays for every texture lookup a shader names, taken or not; each variant is
// compiled the first time a batch needs it. Every pixel of a batch runs the batch's variant, so a
// piece that would make the batch's shader dearer (another texture, a mask) starts a batch of its
// own when the pixels shaded dearly would cost more than a draw call.
class DrawBatch {
public:
    static constexpr int kTextureSlots = 4;
    // 16-bit indices are all that GLES 2 promises.
    static constexpr std::size_t kMaxVertices = 65535;

    struct Slots {
        float texture = -1.0f; // the vertex's textureSlot
        float mask = -1.0f;    // the vertex's maskSlot: 0 when masked, -1 when not
    };

    DrawBatch();
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    // Compiles the plainest textured shader; false (with the reason) when the GL driver refuses it.
    bool initialize(std::string& error);

    // Makes room for `vertexCount` more vertices that use `texture` and `mask` (either may be null) and
    // cover about `pixels` frame pixels, flushing first when the batch is full, out of texture slots,
    // masked by another texture, or when joining it would shade more pixels dearly than a draw call
    // costs. Returns the slots to put into the vertices.
    Slots prepare(std::size_t vertexCount, const GlTexture* texture, const GlTexture* mask, float pixels);
    // Appends vertices and indices (relative to the first of these vertices).
    void add(const RenderVertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
             std::size_t indexCount);
    void addQuad(const RenderVertex (&corners)[4]);

    // Issues what is pending as one draw call.
    void flush();
    // Forgets what is pending without drawing it: it is about to be covered entirely.
    void dropPending() {
        droppedVertices_ += static_cast<int>(vertices_.size());
        clear();
    }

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

    // Drops what is pending.
    void clear();
    int slotOf(const GlTexture* texture);
    int slotsInUse() const;
    // The variant, compiled on first use; null (logged once) when the driver refuses it.
    const Variant* variantFor(int slotsInUse, bool masked, std::string& error);

    // [slots in use][masked]; no slot is for plain colour.
    std::array<std::array<Variant, 2>, kTextureSlots + 1> variants_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::array<float, 4> projection_{1.0f, 1.0f, 0.0f, 0.0f};
    float alphaTest_ = -1.0f;
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::array<const GlTexture*, kTextureSlots> slots_{};
    const GlTexture* mask_ = nullptr;
    // Frame pixels the pending geometry covers (overlaps counted again).
    float pixels_ = 0.0f;
    int drawCalls_ = 0;
    int droppedVertices_ = 0;
};

} // namespace engine
