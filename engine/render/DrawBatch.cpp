#include "engine/render/DrawBatch.h"

#include "engine/core/Log.h"
#include "engine/render/GlError.h"
#include "engine/render/GlTexture.h"
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {

namespace {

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

// v_params: x texture slot, y mask slot (negative: not masked), z mask threshold, w mask inverted.
// SLOT_COUNT and MASKED are defined in front of this for each variant. Large sheets need more than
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

void main() {
    vec4 color = v_color;
#if SLOT_COUNT > 0
    if (v_params.x > -0.5)
        color *= sampleSlot(v_params.x, v_texCoord);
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
)";

// The mask texture's unit, after the colour slots.
constexpr int kMaskUnit = DrawBatch::kTextureSlots;

// What shading one pixel costs with a variant, in rough units of a plain colour's half: a software
// rasteriser pays for every lookup the shader names, and the mask adds one lookup and its tests.
float pixelCost(int slots, bool masked) {
    return 2.0f + static_cast<float>(slots) + (masked ? 2.0f : 0.0f);
}

// What one more draw call costs in the same units (measured on Mesa's software rasteriser: about the
// shading of 20,000 pixels from one texture).
constexpr float kDrawCallCost = 60000.0f;

enum Attribute : GLuint { Position, TexCoord, Color, Mask, Params };

} // namespace

DrawBatch::DrawBatch() = default;

DrawBatch::~DrawBatch() {
    if (vertexBuffer_ != 0)
        glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0)
        glDeleteBuffers(1, &indexBuffer_);
}

bool DrawBatch::initialize(std::string& error) {
    // The others build from the same source: a driver that takes this one takes them.
    if (!variantFor(1, false, error))
        return false;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    vertices_.reserve(4096);
    indices_.reserve(6144);
    return GlError::check("DrawBatch initialize");
}

const DrawBatch::Variant* DrawBatch::variantFor(int slots, bool masked, std::string& error) {
    Variant& variant =
        variants_[static_cast<std::size_t>(std::clamp(slots, 0, kTextureSlots))][masked ? 1 : 0];
    if (variant.program || variant.refused)
        return variant.program ? &variant : nullptr;
    const std::string defines =
        "#define SLOT_COUNT " + std::to_string(slots) + "\n#define MASKED " + (masked ? "1" : "0") + "\n";
    variant.program =
        ShaderProgram::build(kVertexShader, defines + kFragmentShader,
                             {"a_position", "a_texCoord", "a_color", "a_mask", "a_params"}, error);
    if (!variant.program) {
        variant.refused = true;
        return nullptr;
    }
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

int DrawBatch::slotsInUse() const {
    // Slots are taken in order, so the used ones come first.
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const GlTexture* texture) { return texture != nullptr; }));
}

int DrawBatch::slotOf(const GlTexture* texture) {
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        if (slots_[static_cast<std::size_t>(slot)] == texture)
            return slot;
    }
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        if (!slots_[static_cast<std::size_t>(slot)]) {
            slots_[static_cast<std::size_t>(slot)] = texture;
            return slot;
        }
    }
    return -1;
}

DrawBatch::Slots DrawBatch::prepare(std::size_t vertexCount, const GlTexture* texture, const GlTexture* mask,
                                    float pixels) {
    if (vertices_.size() + vertexCount > kMaxVertices || (mask && mask_ && mask != mask_))
        flush();
    if (!indices_.empty()) {
        const int slots = slotsInUse();
        const bool newTexture = texture && std::find(slots_.begin(), slots_.end(), texture) == slots_.end();
        const int joinedSlots = slots + (newTexture ? 1 : 0);
        const bool joinedMasked = mask_ || mask;
        // The pending pixels and the new ones would all run the joined batch's variant.
        const float joinedCost = pixelCost(joinedSlots, joinedMasked);
        const float extra = pixels_ * (joinedCost - pixelCost(slots, mask_ != nullptr)) +
                            pixels * (joinedCost - pixelCost(texture ? 1 : 0, mask != nullptr));
        if (extra > kDrawCallCost)
            flush();
    }
    pixels_ += pixels;
    int textureSlot = texture ? slotOf(texture) : -1;
    if (texture && textureSlot < 0) {
        flush(); // out of slots: a fresh batch has them all
        textureSlot = slotOf(texture);
    }
    if (mask)
        mask_ = mask;
    return {static_cast<float>(textureSlot), mask ? 0.0f : -1.0f};
}

void DrawBatch::add(const RenderVertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                    std::size_t indexCount) {
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i)
        indices_.push_back(static_cast<std::uint16_t>(base + indices[i]));
}

void DrawBatch::addQuad(const RenderVertex (&corners)[4]) {
    // Corners in the order lower-left, lower-right, upper-left, upper-right.
    static constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    add(corners, 4, kQuadIndices, 6);
}

void DrawBatch::setProjection(float scaleX, float scaleY, float offsetX, float offsetY) {
    flush();
    projection_ = {scaleX, scaleY, offsetX, offsetY};
}

void DrawBatch::setAlphaTest(float threshold) {
    flush();
    alphaTest_ = threshold;
}

void DrawBatch::clear() {
    vertices_.clear();
    indices_.clear();
    slots_ = {};
    mask_ = nullptr;
    pixels_ = 0.0f;
}

void DrawBatch::flush() {
    if (indices_.empty()) {
        clear();
        return;
    }
    std::string error;
    const Variant* variant = variantFor(slotsInUse(), mask_ != nullptr, error);
    if (!variant) {
        if (!error.empty())
            Log::error("DrawBatch: the GL driver refused a shader variant; its batches are dropped: " +
                       error);
        clear();
        return;
    }
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        const GlTexture* texture = slots_[static_cast<std::size_t>(slot)];
        if (!texture)
            continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot));
        glBindTexture(GL_TEXTURE_2D, texture->id());
    }
    if (mask_) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(kMaskUnit));
        glBindTexture(GL_TEXTURE_2D, mask_->id());
    }
    glActiveTexture(GL_TEXTURE0);
    variant->program->use();
    glUniform4f(variant->projectionLocation, projection_[0], projection_[1], projection_[2], projection_[3]);
    glUniform1f(variant->alphaTestLocation, alphaTest_);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(RenderVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);

    const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(Position);
    glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, x)));
    glEnableVertexAttribArray(TexCoord);
    glVertexAttribPointer(TexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, u)));
    glEnableVertexAttribArray(Color);
    glVertexAttribPointer(Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(RenderVertex, r)));
    glEnableVertexAttribArray(Mask);
    glVertexAttribPointer(Mask, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, maskX)));
    glEnableVertexAttribArray(Params);
    glVertexAttribPointer(Params, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, textureSlot)));

    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    GlError::debugCheck("DrawBatch flush");
    clear();
}

} // namespace engine
