/*
 * Queues pieces of geometry on the CPU and turns them into as few GL draw calls as their overlaps,
 * textures, masks and shader costs allow. add() copies a piece into shared vertex and index
 * queues; flush() then fills call_ through gather(), joiningCost() and join(), and issue() uploads
 * and draws it with the variant that variantFor() picks. Projection and alpha test are read at
 * draw time, so their setters flush first. call_ holds pieces only during a flush and is empty
 * again afterwards. initialize() has to succeed before anything is flushed, since it creates the
 * two buffers, and a GL context must be current for the GL work.
 */
#include "engine/render/DrawBatch.h"

#include "engine/core/Log.h"
#include "engine/render/GlError.h"
#include "engine/render/GlTexture.h"
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {

// u_projection carries the scale in xy and the offset in zw, so the starting projection (1, 1, 0,
// 0) passes positions through unchanged. All fragment variants share this shader, which lets one
// vertex layout serve them all.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec4 a_mask;
attribute vec4 a_params;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_mask;
varying vec4 v_params;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_mask = a_mask;
    v_params = a_params;
}
)";

// v_params: x texture slot, y mask slot (negative: not masked), z alpha threshold (of the mask when
// masked, else of the texel itself), w mask inverted.
// SLOT_COUNT, MASKED and PLAIN are defined in front of this for each variant. Large sheets need more than
// mediump can address, so take highp where the GPU has it.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;
uniform sampler2D u_mask;
uniform float u_alphaTest;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_mask;
varying vec4 v_params;

#if SLOT_COUNT > 0
vec4 sampleSlot(float slot, vec2 coordinate) {
#if SLOT_COUNT == 1
    return texture2D(u_texture0, coordinate);
#else
    if (slot < 0.5) return texture2D(u_texture0, coordinate);
#if SLOT_COUNT == 2
    return texture2D(u_texture1, coordinate);
#else
    if (slot < 1.5) return texture2D(u_texture1, coordinate);
#if SLOT_COUNT == 3
    return texture2D(u_texture2, coordinate);
#else
    if (slot < 2.5) return texture2D(u_texture2, coordinate);
    return texture2D(u_texture3, coordinate);
#endif
#endif
#endif
}
#endif

#if PLAIN
// One texture (or none) for every vertex and nothing to test: a software rasteriser runs a shader this
// short much faster than the general one, even where the general one would take the same branches.
void main() {
#if SLOT_COUNT > 0
    gl_FragColor = v_color * texture2D(u_texture0, v_texCoord);
#else
    gl_FragColor = v_color;
#endif
}
#else
void main() {
    vec4 color = v_color;
#if SLOT_COUNT > 0
    if (v_params.x > -0.5) {
        vec4 texel = sampleSlot(v_params.x, v_texCoord);
        // Unmasked, the threshold keeps the picture's own texels above it: a piece clipped to its own
        // shape needs no mask lookup.
        if (v_params.y < -0.5 && texel.a <= v_params.z)
            discard;
        color *= texel;
    }
#endif
#if MASKED
    if (v_params.y > -0.5) {
        // Outside the mask picture's rectangle nothing is inside the window, whatever the threshold.
        float coverage = -1.0;
        if (v_mask.x >= 0.0 && v_mask.x <= 1.0 && v_mask.y >= 0.0 && v_mask.y <= 1.0)
            coverage = texture2D(u_mask, v_mask.zw).a;
        bool inside = coverage > v_params.z;
        if (inside == (v_params.w > 0.5))
            discard;
    }
#endif
    if (color.a <= u_alphaTest)
        discard;
    gl_FragColor = color;
}
#endif
)";

// The mask texture's unit, after the colour slots.
constexpr int kMaskUnit = DrawBatch::kTextureSlots;

// What shading one pixel costs, in rough units of a plain colour's half: a software rasteriser pays for
// every lookup the shader names, the mask adds one lookup and its tests, the general shader's choices
// and tests cost against the plain one's single multiply, and blending reads back what lies beneath.
float pixelCost(const DrawBatch::ShaderNeeds& needs, bool blended) {
    // An opaque piece with one texture and a plain shader costs 2 + 1 = 3 a pixel; a masked,
    // blended one with one texture costs 2 + 1 + 2 + 1 + 1 = 7. Adding needs never lowers the
    // result, and joiningCost() depends on that to keep its sums from going negative.
    return 2.0f + static_cast<float>(needs.slots) + (needs.masked ? 2.0f : 0.0f) +
           (needs.isPlain() ? 0.0f : 1.0f) + (blended ? 1.0f : 0.0f);
}

// How many pieces a gathering pass goes past before it stops looking further: it compares each piece
// with every one passed over, so this bounds the work of a frame of many overlapping pieces.
constexpr std::size_t kLookAhead = 128;

// Whether two pieces may share a pixel; touching counts.
bool overlaps(const Rect& a, const Rect& b) {
    // The comparisons lean towards yes: a false overlap merely costs some batching, while a missed
    // one could change which piece ends up on top.
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

// Reads the first vertex unconditionally, so count must be at least 1; add() turns empty pieces
// away before calling this.
Rect boundsOf(const RenderVertex* vertices, std::size_t count) {
    float left = vertices[0].x, right = vertices[0].x, bottom = vertices[0].y, top = vertices[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].x);
        right = std::max(right, vertices[i].x);
        bottom = std::min(bottom, vertices[i].y);
        top = std::max(top, vertices[i].y);
    }
    return {left, bottom, right - left, top - bottom};
}

// issue() uses these values as attribute locations, so their order must follow the name list in
// startVariant().
enum Attribute : GLuint { Position, TexCoord, Color, Mask, Params };

} // namespace

// The null test comes first because unused slots are null too; plain colour takes no slot.
bool DrawBatch::Call::needsSlotFor(const GlTexture* texture) const {
    return texture && std::find(slots.begin(), slots.end(), texture) == slots.end();
}

DrawBatch::DrawBatch() = default;

DrawBatch::~DrawBatch() {
    // Zero means initialize() did not get as far as making the buffer, and then no GL call is made
    // here.
    if (vertexBuffer_ != 0)
        glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0)
        glDeleteBuffers(1, &indexBuffer_);
}

bool DrawBatch::initialize(std::string& error) {
    // The two plain variants, for one picture and for plain colour, draw most of nearly every frame;
    // built in a row, they share one start of the driver's compiler. The others build from the same
    // source, each when a call first needs it.
    ShaderNeeds plainTextured;
    // These needs, and the default ones for plain colour, select plain variants because alphaTest_
    // starts at -1; with a threshold of 0 or more, variantFor() would build the general shaders
    // instead.
    plainTextured.slots = 1;
    plainTextured.textured = true;
    // Both builds ask to keep the compiler, so it is released once below, whether they succeeded
    // or not. If the first fails, the second is not tried and error keeps the first reason.
    const bool built = variantFor(plainTextured, error, true) && variantFor(ShaderNeeds(), error, true);
    glReleaseShaderCompiler();
    if (!built)
        return false;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Room for 1024 quads, at 4 vertices and 6 indices each; larger frames simply make the vectors
    // grow.
    queuedVertices_.reserve(4096);
    queuedIndices_.reserve(6144);
    call_.vertices.reserve(4096);
    call_.indices.reserve(6144);
    return GlError::check("DrawBatch initialize");
}

std::unique_ptr<ShaderProgram> DrawBatch::startVariant(int slots, bool masked, bool plain) {
    // The defines must precede the source, because its #if lines choose code by them while the
    // shader is compiled.
    const std::string defines = "#define SLOT_COUNT " + std::to_string(slots) + "\n#define MASKED " +
                                (masked ? "1" : "0") + "\n#define PLAIN " + (plain ? "1" : "0") + "\n";
    return ShaderProgram::start(kVertexShader, defines + kFragmentShader,
                                {"a_position", "a_texCoord", "a_color", "a_mask", "a_params"});
}

// Covers 12 variants: the general shader for 0 to 4 slots, masked or not, and the two plain ones.
// Programs are only started here; variantFor() finishes each on first use, and that is also when
// its uniforms are set up.
void DrawBatch::prepareVariants() {
    for (std::size_t slots = 0; slots < variants_.size(); ++slots) {
        for (int masked = 0; masked < 2; ++masked) {
            for (int plain = 0; plain < 2; ++plain) {
                // Only one picture or none, unmasked, has a plain variant.
                if (plain == 1 && (slots > 1 || masked == 1))
                    continue;
                Variant& variant =
                    variants_[slots][static_cast<std::size_t>(masked)][static_cast<std::size_t>(plain)];
                // A variant already started or built is kept, and a refused one is not sent again.
                if (!variant.program && !variant.refused)
                    variant.program = startVariant(static_cast<int>(slots), masked == 1, plain == 1);
            }
        }
    }
}

const DrawBatch::Variant* DrawBatch::variantFor(const ShaderNeeds& needs, std::string& error,
                                                bool keepCompiler) {
    const int slots = std::clamp(needs.slots, 0, kTextureSlots);
    // The plain variant cannot drop fragments, which writing the stencil buffer needs.
    const bool plain = needs.isPlain() && alphaTest_ < 0.0f;
    // One unmasked texture with the alpha test off, for example, gives variants_[1][0][1]; with a
    // threshold of 0 the same needs give variants_[1][0][0].
    Variant& variant = variants_[static_cast<std::size_t>(slots)][needs.masked ? 1 : 0][plain ? 1 : 0];
    // Leaves error untouched, which is how issue() tells a repeated refusal from a new one and
    // logs it once.
    if (variant.refused)
        return nullptr;
    // The uniform locations are filled in further down, so this shortcut relies on finished()
    // being true only after finish() has run here.
    if (variant.program && variant.program->finished())
        return &variant;
    // Built now, unless prepareVariants sent it to the driver before.
    if (!variant.program)
        variant.program = startVariant(slots, needs.masked, plain);
    const bool built = variant.program->finish(error);
    // Mesa would keep the compiler's built-in function library (several MiB) for the rest of the run;
    // variants come seldom, and starting the compiler again takes a few milliseconds.
    if (!keepCompiler)
        glReleaseShaderCompiler();
    if (!built) {
        // Drops the failed program and remembers the refusal, so later calls with these needs do
        // not compile it again.
        variant.program.reset();
        variant.refused = true;
        return nullptr;
    }
    // glUniform calls act on the program in use, so this must come before them. Sampler units are
    // stored in the program and need setting just once. GL gives location -1 for a uniform the
    // variant lacks and ignores writes to it.
    variant.program->use();
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        const std::string name = "u_texture" + std::to_string(slot);
        glUniform1i(variant.program->uniformLocation(name.c_str()), slot);
    }
    glUniform1i(variant.program->uniformLocation("u_mask"), kMaskUnit);
    variant.projectionLocation = variant.program->uniformLocation("u_projection");
    variant.alphaTestLocation = variant.program->uniformLocation("u_alphaTest");
    return &variant;
}

void DrawBatch::add(const Piece& piece, const RenderVertex* vertices, std::size_t vertexCount,
                    const std::uint16_t* indices, std::size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0)
        return;
    // A piece is not split across calls, so one beyond the limit could never pass joiningCost(),
    // and flush() would loop forever on it.
    if (vertexCount > kMaxVertices) {
        Log::error("DrawBatch: a piece of " + std::to_string(vertexCount) +
                   " vertices is more than one draw call takes; it is not drawn");
        return;
    }
    QueuedPiece queued;
    queued.piece = piece;
    queued.bounds = boundsOf(vertices, vertexCount);
    // Positions are kept as offsets, not pointers, because the shared vectors may move when they
    // grow. Both offsets must be taken before the inserts below.
    queued.firstVertex = queuedVertices_.size();
    queued.vertexCount = vertexCount;
    queued.firstIndex = queuedIndices_.size();
    queued.indexCount = indexCount;
    queuedVertices_.insert(queuedVertices_.end(), vertices, vertices + vertexCount);
    queuedIndices_.insert(queuedIndices_.end(), indices, indices + indexCount);
    queue_.push_back(queued);
}

void DrawBatch::addQuad(const Piece& piece, const RenderVertex (&corners)[4]) {
    add(piece, corners, 4, kQuadIndices, 6);
}

DrawBatch::ShaderNeeds DrawBatch::ShaderNeeds::of(const Piece& piece) {
    ShaderNeeds needs;
    needs.slots = piece.texture ? 1 : 0;
    needs.masked = piece.mask != nullptr;
    needs.textured = piece.texture != nullptr;
    needs.untextured = piece.texture == nullptr;
    needs.alphaTested = piece.alphaTested;
    return needs;
}

// Needs hold a count of textures but not which ones, so the caller says whether the texture is
// new; other.slots is not consulted. A call with one slot stays at 1 for a piece of the same
// texture and goes to 2 for another. Mixing textured and plain pieces sets both flags, which rules
// out the plain shader.
DrawBatch::ShaderNeeds DrawBatch::ShaderNeeds::joined(const ShaderNeeds& other, bool newTexture) const {
    ShaderNeeds needs;
    needs.slots = slots + (newTexture ? 1 : 0);
    needs.masked = masked || other.masked;
    needs.textured = textured || other.textured;
    needs.untextured = untextured || other.untextured;
    needs.alphaTested = alphaTested || other.alphaTested;
    return needs;
}

float DrawBatch::joiningCost(const QueuedPiece& queued) const {
    const Piece& piece = queued.piece;
    if (call_.vertices.size() + queued.vertexCount > kMaxVertices ||
        (piece.mask && call_.mask && piece.mask != call_.mask))
        return -1.0f;
    const int slots = call_.needs.slots;
    const bool newTexture = call_.needsSlotFor(piece.texture);
    if (newTexture && slots == kTextureSlots)
        return -1.0f;
    // An empty call takes a piece for nothing. That guarantees that the first waiting piece joins
    // in the first pass, so each round of flush() makes progress.
    if (call_.empty())
        return 0.0f;
    const ShaderNeeds alone = ShaderNeeds::of(piece);
    const bool blended = !call_.opaque || !piece.opaque;
    // The call's pixels and the piece's would all run the joined call's variant.
    const float joined = pixelCost(call_.needs.joined(alone, newTexture), blended);
    // Say the call has 10,000 opaque pixels of one texture (cost 3) and the piece 5,000 opaque
    // pixels of another. Joined, they need two slots and the general shader: 2 + 2 + 1 = 5. The
    // extra is 10,000 x 2 + 5,000 x 2 = 30,000, below the default draw call cost of 60,000, so
    // joining pays.
    return call_.pixels * (joined - pixelCost(call_.needs, !call_.opaque)) +
           piece.pixels * (joined - pixelCost(alone, !piece.opaque));
}

// Expects joiningCost() to have accepted the piece: the free slot, the matching mask and the
// vertex limit are not checked again here.
void DrawBatch::join(QueuedPiece& queued) {
    const Piece& piece = queued.piece;
    // Must run before the slots are filled below; afterwards the texture would no longer count as
    // new and the slot count would fall short.
    call_.needs = call_.needs.joined(ShaderNeeds::of(piece), call_.needsSlotFor(piece.texture));
    float slot = -1.0f;
    if (piece.texture) {
        for (std::size_t i = 0; i < call_.slots.size(); ++i) {
            // Slots fill from the front, so the first empty one proves the texture is not further
            // along.
            if (!call_.slots[i] || call_.slots[i] == piece.texture) {
                call_.slots[i] = piece.texture;
                slot = static_cast<float>(i);
                break;
            }
        }
    }
    if (piece.mask)
        call_.mask = piece.mask;
    call_.pixels += piece.pixels;
    call_.opaque = call_.opaque && piece.opaque;

    // Taken before the insert, so it is the index of the piece's first vertex in the call. The
    // vertex limit keeps it, and the indices built on it, within 16 bits.
    const auto base = static_cast<std::uint16_t>(call_.vertices.size());
    const auto first = queuedVertices_.begin() + static_cast<std::ptrdiff_t>(queued.firstVertex);
    call_.vertices.insert(call_.vertices.end(), first,
                          first + static_cast<std::ptrdiff_t>(queued.vertexCount));
    // Untextured vertices keep the negative slot they came with, which makes the general shader
    // skip the lookup.
    if (piece.texture) {
        for (auto vertex = call_.vertices.end() - static_cast<std::ptrdiff_t>(queued.vertexCount);
             vertex != call_.vertices.end(); ++vertex)
            vertex->textureSlot = slot;
    }
    // With 8 vertices already in the call, a quad's 0, 1, 2, 2, 1, 3 becomes 8, 9, 10, 10, 9, 11.
    for (std::size_t i = 0; i < queued.indexCount; ++i)
        call_.indices.push_back(static_cast<std::uint16_t>(base + queuedIndices_[queued.firstIndex + i]));
    queued.done = true;
}

std::size_t DrawBatch::gather(float allowedExtra) {
    passedOver_.clear();
    std::size_t taken = 0;
    for (QueuedPiece& queued : queue_) {
        if (queued.done)
            continue;
        // Pieces already joined need no test, since triangles within a call are drawn in index
        // order; only pieces left waiting can be overtaken wrongly.
        const bool free = std::none_of(passedOver_.begin(), passedOver_.end(), [&queued](const Rect& bounds) {
            return overlaps(bounds, queued.bounds);
        });
        if (free) {
            const float extra = joiningCost(queued);
            // The budget is for the whole call and carries over between the two passes: after an
            // extra of 30,000, a piece adding 40,000 is refused at a limit of 60,000.
            if (extra >= 0.0f && call_.extraCost + extra <= allowedExtra) {
                call_.extraCost += extra;
                join(queued);
                ++taken;
                continue;
            }
        }
        // Anything after it that overlaps it must wait for it.
        if (passedOver_.size() == kLookAhead)
            break;
        // Pieces that overlap and pieces that are too dear both land here, so order is kept along
        // chains: if B waits for A, a later C over B waits as well.
        passedOver_.push_back(queued.bounds);
    }
    return taken;
}

void DrawBatch::flush() {
    std::size_t left = static_cast<std::size_t>(
        std::count_if(queue_.begin(), queue_.end(), [](const QueuedPiece& queued) { return !queued.done; }));
    // Each round takes at least one piece, so this ends. Pieces count as done even if issue()
    // cannot get a shader for them.
    while (left > 0) {
        // First what needs nothing more than the call already has, then what is worth joining.
        std::size_t taken = gather(0.0f);
        taken += gather(drawCallCost_);
        left -= taken;
        issue();
    }
    clearQueue();
}

void DrawBatch::dropPending() {
    droppedVertices_ += static_cast<int>(queuedVertices_.size());
    clearQueue();
}

void DrawBatch::dropCoveredBy(const Rect& cover) {
    // With 300 pieces queued the search starts at 172, which keeps the work for each cover
    // bounded.
    const std::size_t first = queue_.size() > kLookAhead ? queue_.size() - kLookAhead : 0;
    for (std::size_t i = first; i < queue_.size(); ++i) {
        QueuedPiece& queued = queue_[i];
        const Rect& bounds = queued.bounds;
        // Strictly inside: every pixel centre the piece covers, the cover covers too.
        if (queued.done || bounds.minX() <= cover.minX() || bounds.maxX() >= cover.maxX() ||
            bounds.minY() <= cover.minY() || bounds.maxY() >= cover.maxY())
            continue;
        // The vertices stay in the queue, as other pieces' offsets depend on their place; flush()
        // just passes this piece by.
        queued.done = true;
        droppedVertices_ += static_cast<int>(queued.vertexCount);
    }
}

// Between flushes everything pending sits in queuedVertices_, so changing that alone reaches all
// of it. Clamping the factor keeps results within a byte: 255 at 0.5 gives 127.5, rounded to 128.
void DrawBatch::darkenQueued(float factor) {
    const float clamped = std::clamp(factor, 0.0f, 1.0f);
    const auto scaled = [clamped](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(channel) * clamped));
    };
    for (RenderVertex& vertex : queuedVertices_) {
        vertex.r = scaled(vertex.r);
        vertex.g = scaled(vertex.g);
        vertex.b = scaled(vertex.b);
    }
}

void DrawBatch::setProjection(float scaleX, float scaleY, float offsetX, float offsetY) {
    // Queued pieces were meant for the old projection, and issue() would otherwise draw them with
    // the new one.
    flush();
    projection_ = {scaleX, scaleY, offsetX, offsetY};
}

void DrawBatch::setDrawCallCost(float cost) {
    // At 0 only joins that cost nothing extra are made. Nothing is flushed here, so the new cost
    // also governs pieces already queued.
    drawCallCost_ = std::max(cost, 0.0f);
}

void DrawBatch::setAlphaTest(float threshold) {
    // The threshold decides both the uniform and whether a plain variant may be used, so pending
    // pieces must be drawn before it changes.
    flush();
    alphaTest_ = threshold;
}

void DrawBatch::clearQueue() {
    // clear() keeps the vectors' capacity, so later frames can queue without allocating afresh.
    queue_.clear();
    queuedVertices_.clear();
    queuedIndices_.clear();
}

void DrawBatch::issue() {
    Call& call = call_;
    std::string error;
    const Variant* variant = call.empty() ? nullptr : variantFor(call.needs, error);
    if (!call.empty() && !variant && !error.empty())
        Log::error("DrawBatch: the GL driver refused a shader variant; its batches are dropped: " + error);
    if (variant) {
        for (int slot = 0; slot < kTextureSlots; ++slot) {
            const GlTexture* texture = call.slots[static_cast<std::size_t>(slot)];
            if (!texture)
                continue;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot));
            glBindTexture(GL_TEXTURE_2D, texture->id());
        }
        if (call.mask) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(kMaskUnit));
            glBindTexture(GL_TEXTURE_2D, call.mask->id());
        }
        // Leaves unit 0 active, so a later bind that does not choose a unit does not land on the
        // mask's.
        glActiveTexture(GL_TEXTURE0);
        variant->program->use();
        glUniform4f(variant->projectionLocation, projection_[0], projection_[1], projection_[2],
                    projection_[3]);
        glUniform1f(variant->alphaTestLocation, alphaTest_);

        // glVertexAttribPointer records the buffer bound at that moment, so this bind must come
        // before the pointers are set; the offsets below count from its start.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.vertices.size() * sizeof(RenderVertex)),
                     call.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(call.indices.size() * sizeof(std::uint16_t)),
                     call.indices.data(), GL_STREAM_DRAW);

        const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(Position);
        glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, x)));
        glEnableVertexAttribArray(TexCoord);
        glVertexAttribPointer(TexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, u)));
        glEnableVertexAttribArray(Color);
        // The bytes are normalised, so 255 reaches the shader as 1.0. Four are read from r on,
        // which needs the colour channels to lie side by side in RenderVertex.
        glVertexAttribPointer(Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(RenderVertex, r)));
        glEnableVertexAttribArray(Mask);
        glVertexAttribPointer(Mask, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, maskX)));
        glEnableVertexAttribArray(Params);
        // Reads four floats from textureSlot on, which the shader takes as texture slot, mask
        // slot, threshold and inversion; RenderVertex must keep them in that order without gaps.
        glVertexAttribPointer(Params, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, textureSlot)));

        // Opaque pieces replace what lies beneath: nothing to read back and blend.
        if (call.opaque)
            glDisable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_SHORT, nullptr);
        // Blending is taken to be on between calls, and is switched back on for the next one.
        if (call.opaque)
            glEnable(GL_BLEND);
        ++drawCalls_;
        GlError::debugCheck("DrawBatch issue");
    }
    // Runs even when nothing was drawn, so a refused variant's pieces do not leak into the next
    // call. opaque restarts as true because join() can only turn it off.
    call.slots = {};
    call.needs = ShaderNeeds();
    call.mask = nullptr;
    call.pixels = 0.0f;
    call.opaque = true;
    call.extraCost = 0.0f;
    call.vertices.clear();
    call.indices.clear();
}

} // namespace engine
