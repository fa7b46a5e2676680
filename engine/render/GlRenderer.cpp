#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlError.h"
#include "engine/render/LabelRasterizer.h"
#include "engine/render/SpriteQuad.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {

namespace {

// Clamped before the conversion, so a product above 255 stays at 255 instead of wrapping round.
std::uint8_t scaled(std::uint8_t value, float factor) {
    return static_cast<std::uint8_t>(
        std::lround(std::clamp(static_cast<float>(value) * factor, 0.0f, 255.0f)));
}

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// Straight RGBA bytes to the premultiplied form the blending works with.
Color4B premultiply(Color4B color) {
    // For example, (200, 100, 0) at alpha 128 becomes (100, 50, 0) with alpha 128.
    const float alpha = static_cast<float>(color.a) / 255.0f;
    return {scaled(color.r, alpha), scaled(color.g, alpha), scaled(color.b, alpha), color.a};
}

// A node's own tint and opacity (they do not cascade to children).
Color4B nodeColor(const Node& node) {
    return {node.color().r, node.color().g, node.color().b, node.opacity()};
}

Color4B multiply(Color4B left, Color4B right) {
    // Adding 127 before the division rounds to the nearest value, and 255 leaves the other factor
    // as it is: (255 * 40 + 127) / 255 is 40.
    const auto product = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
    };
    return {product(left.r, right.r), product(left.g, right.g), product(left.b, right.b),
            product(left.a, right.a)};
}

// How much `transform` enlarges lengths (the geometric mean of its two axes).
float lengthScale(const Transform& transform) {
    // Scales of 2 and 8 give 4. The absolute value keeps a mirrored transform, whose determinant
    // is negative, from giving NaN.
    return std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
}

// The area of the rectangle around `points`.
float boundsArea(const std::vector<Vec2>& points) {
    if (points.empty())
        return 0.0f;
    Vec2 low = points.front();
    Vec2 high = points.front();
    for (const Vec2 point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return (high.x - low.x) * (high.y - low.y);
}

// Drawing a kept node into a part of its picture costs, besides the part's pixels, about what shading
// this many pixels costs (the node's pieces made and sent once more); nearby changed parts are drawn as
// one where that costs less, and never more than this many parts.
constexpr float kPixelsPerRepaint = 32768.0f;
constexpr std::size_t kMostRepaintedAreas = 4;
// A frame drawn only where it changed walks its scene once, however many areas it draws: one more area
// costs a scissored clear and a few draw calls, about what shading this many pixels in the handful of
// layers that lie on each costs.
constexpr float kPixelsPerFrameArea = 1024.0f;
constexpr std::size_t kMostFrameAreas = 8;

// The pixels of `areas` together (counting twice where they overlap).
float pixelsIn(const std::vector<Rect>& areas) {
    float pixels = 0.0f;
    for (const Rect& area : areas)
        pixels += area.size.width * area.size.height;
    return pixels;
}

// The transform that sends every point far outside any mask picture.
constexpr Transform kNowhere{0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->batch_.initialize(error))
        return nullptr;
    return renderer;
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::setFrameModel(Size framePixels, float pixelsPerPoint, Vec2 visibleOrigin,
                               Vec2 framePosition) {
    framePixels_ = framePixels;
    pixelsPerPoint_ = pixelsPerPoint;
    visibleOrigin_ = visibleOrigin;
    framePosition_ = framePosition;
    clips_.clear();
    stencilDepth_ = 0;
    stencilState_ = 0;
}

void GlRenderer::beginFrame(Size framePixels, float pixelsPerPoint, Vec2 visibleOrigin, Color4B clearColor,
                            Vec2 framePosition) {
    setFrameModel(framePixels, pixelsPerPoint, visibleOrigin, framePosition);
    prepareFrameState();
    clearedToBlack_ = clearColor.r == 0 && clearColor.g == 0 && clearColor.b == 0 && clearColor.a == 255;
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::prepareFrameState() {
    ++frameIndex_;
    keptPicturesShown_ = 0;
    repaintedPixels_ = 0.0f;
    batch_.resetDrawCalls();
    partFirstDrawCall_ = 0;
    frameHidden_ = false;

    const GLint left = static_cast<GLint>(framePosition_.x);
    const GLint bottom = static_cast<GLint>(framePosition_.y);
    const GLsizei width = static_cast<GLsizei>(framePixels_.width);
    const GLsizei height = static_cast<GLsizei>(framePixels_.height);
    glViewport(left, bottom, width, height);
    // The scissor keeps the clear (and anything drawn) out of the bars beside the drawing area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);

    // Design point p lands on frame pixel (p - visibleOrigin) * pixelsPerPoint.
    const float scaleX = 2.0f * pixelsPerPoint_ / std::max(framePixels_.width, 1.0f);
    const float scaleY = 2.0f * pixelsPerPoint_ / std::max(framePixels_.height, 1.0f);
    batch_.setProjection(scaleX, scaleY, -visibleOrigin_.x * scaleX - 1.0f,
                         -visibleOrigin_.y * scaleY - 1.0f);
    batch_.setAlphaTest(-1.0f);
}

void GlRenderer::beginFrame(const Director& director) {
    const Rect area = director.viewport();
    const Size frame = director.frameSize();
    // The scissor may still hold the previous frame's area and would keep this clear out of the
    // bars, so it is turned off here; the call at the end turns it on again.
    if (area.size != frame) {
        // Bars beside the visible area: the whole frame in their colour, then the area is drawn over it.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
        const Color4B bars = director.barColor();
        glClearColor(bars.r / 255.0f, bars.g / 255.0f, bars.b / 255.0f, bars.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    beginFrame(area.size, director.frameScale(), director.visibleOrigin(), Color4B::black(), area.origin);
}

void GlRenderer::releaseTextures(const std::string& assetFolder) {
    texturesToRelease_.push_back(assetFolder);
}

void GlRenderer::renderFrame(const Director& director, const std::function<void()>& drawContent) {
    for (const std::string& folder : texturesToRelease_)
        textures_.release(folder);
    texturesToRelease_.clear();
    const Rect viewport = director.viewport();
    const FrameShape shape{director.frameSize(), viewport, director.frameScale(), director.visibleOrigin(),
                           director.barColor()};
    std::optional<std::vector<Rect>> areas;
    if (framebufferAge_ > 0) {
        noteFrame(director, drawContent);
        areas = framebufferDamage(director, shape);
    } else {
        frameRecordKnown_ = false;
        recentChanges_.clear();
    }
    if (areas) {
        changedLastFrame_.clear();
        lastFrameWasWhole_ = false;
        if (areas->empty())
            return;
        if (beforeDrawingAreas_) {
            std::vector<Rect> drawn;
            for (const Rect& area : *areas)
                drawn.push_back(Rect(viewport.minX() + area.minX(), viewport.minY() + area.minY(),
                                     area.size.width, area.size.height));
            for (const Rect& area : *areas) {
                const std::vector<Rect> bars = sideBarsBeside(director, area);
                drawn.insert(drawn.end(), bars.begin(), bars.end());
            }
            beforeDrawingAreas_(drawn);
        }
        drawAreas(director, *areas, drawContent);
        return;
    }
    beginFrame(director);
    drawContent();
    batch_.flush();
    fillSideBars(director, Rect(Vec2(), viewport.size));
    endFrame();
    changedLastFrame_.assign(1, Rect(0.0f, 0.0f, shape.frame.width, shape.frame.height));
    lastFrameWasWhole_ = true;
}

void GlRenderer::noteFrame(const Director& director, const std::function<void()>& drawContent) {
    const Rect viewport = director.viewport();
    setFrameModel(viewport.size, director.frameScale(), director.visibleOrigin(), viewport.origin);
    notedFrame_.clear();
    notedList_.clear();
    notedListUsable_ = true;
    recording_ = &notedFrame_;
    noting_ = &notedList_;
    recordOnly_ = true;
    drawContent();
    recordOnly_ = false;
    noting_ = nullptr;
    recording_ = nullptr;
}

std::optional<std::vector<Rect>> GlRenderer::framebufferDamage(const Director& director,
                                                               const FrameShape& shape) {
    const Size frame = shape.viewport.size;
    const std::size_t age = static_cast<std::size_t>(framebufferAge_);
    // What this frame changes is known from the record of the frame before, drawn for the same screen
    // model on a picture that was not lost.
    const bool changeKnown = frameRecordKnown_ && shape == frameShape_ && !director.redrawRequested();
    std::vector<Rect> changed;
    if (changeKnown)
        changed =
            DrawRecord::changedAreas(frameRecord_, notedFrame_, frame, kPixelsPerFrameArea, kMostFrameAreas);
    frameRecord_.swap(notedFrame_);
    frameRecordKnown_ = true;
    frameShape_ = shape;
    // A framebuffer `age` frames old also lacks what the frames since then changed.
    bool whole = !changeKnown || age > recentChanges_.size() + 1;
    std::vector<Rect> areas = changed;
    for (std::size_t older = 0; !whole && older + 1 < age; ++older)
        areas.insert(areas.end(), recentChanges_[older].begin(), recentChanges_[older].end());
    if (areas.size() > changed.size())
        areas = DrawRecord::joinedAreas(areas, frame, kPixelsPerFrameArea, kMostFrameAreas);
    whole = whole || !worthRepainting(areas);
    recentChanges_.insert(recentChanges_.begin(),
                          changeKnown ? changed : std::vector<Rect>{Rect(Vec2(), frame)});
    if (recentChanges_.size() > kRememberedChanges)
        recentChanges_.pop_back();
    if (whole)
        return std::nullopt;
    return areas;
}

void GlRenderer::drawAreas(const Director& director, const std::vector<Rect>& areas,
                           const std::function<void()>& drawContent) {
    const Rect viewport = director.viewport();
    setFrameModel(viewport.size, director.frameScale(), director.visibleOrigin(), viewport.origin);
    prepareFrameState();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    drawingFrameAreas_ = true;
    for (const Rect& area : areas) {
        glScissor(static_cast<GLint>(framePosition_.x + area.minX()),
                  static_cast<GLint>(framePosition_.y + area.minY()), static_cast<GLsizei>(area.size.width),
                  static_cast<GLsizei>(area.size.height));
        if (!notedListUsable_) {
            glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        } else {
            // An opaque quad over all of the area leaves nothing of what the framebuffer held there to
            // be seen, and the stencil buffer matters only to a frame that clips with it.
            const GLbitfield clear = (notedListHides(area) ? 0 : GL_COLOR_BUFFER_BIT) |
                                     (notedList_.hasStencilSteps() ? GL_STENCIL_BUFFER_BIT : 0);
            if (clear != 0)
                glClear(clear);
        }
        // Each area is drawn just as the whole frame is, over the same black (or under a quad that hides
        // what lies there), and so ends the same.
        clearedToBlack_ = true;
        frameHidden_ = false;
        partFirstDrawCall_ = batch_.drawCalls();
        paintingArea_ = &area;
        batch_.setDrawCallCost(DrawBatch::kDrawCallCost * area.size.width * area.size.height /
                               (framePixels_.width * framePixels_.height));
        if (notedListUsable_)
            drawNotedList();
        else
            drawContent();
        batch_.flush();
        changedLastFrame_.push_back(Rect(framePosition_.x + area.minX(), framePosition_.y + area.minY(),
                                         area.size.width, area.size.height));
    }
    paintingArea_ = nullptr;
    drawingFrameAreas_ = false;
    batch_.setDrawCallCost(DrawBatch::kDrawCallCost);
    // A change at the visible area's edge changes what the bars beside it continue.
    for (const Rect& area : areas) {
        const std::vector<Rect> bars = fillSideBars(director, area);
        changedLastFrame_.insert(changedLastFrame_.end(), bars.begin(), bars.end());
    }
    endFrame();
}

bool GlRenderer::notedListHides(const Rect& area) const {
    return std::any_of(notedList_.entries().begin(), notedList_.entries().end(),
                       [&](const DrawList::Entry& entry) {
                           return !entry.isStencilStep && entry.piece.opaque && entry.upright &&
                                  coversArea(*entry.upright, area);
                       });
}

void GlRenderer::drawNotedList() {
    const std::uint64_t off = packStencilStep(StencilStep::Off, 0, -1.0f);
    std::uint64_t applied = off;
    for (const DrawList::Entry& entry : notedList_.entries()) {
        if (entry.isStencilStep) {
            applyStencilStep(entry.stencilStep);
            applied = entry.stencilStep;
            continue;
        }
        drawPiece(entry.piece, notedList_.vertices(entry), entry.vertexCount, notedList_.indices(entry),
                  entry.indexCount, entry.pixels, entry.upright);
    }
    // A clipping left open while the frame was noted ends with the area.
    if (applied != off)
        applyStencilStep(off);
}

std::vector<Rect> GlRenderer::sideBarsBeside(const Director& director, const Rect& area) {
    const Size frame = director.frameSize();
    const Rect viewport = director.viewport();
    const float bottom = std::max(std::floor(area.minY()), 0.0f);
    const float top = std::min(std::ceil(area.maxY()), viewport.size.height);
    std::vector<Rect> bars;
    if (top <= bottom)
        return bars;
    if (viewport.minX() > 0.0f && area.minX() <= 0.0f)
        bars.push_back(Rect(0.0f, viewport.minY() + bottom, viewport.minX(), top - bottom));
    if (viewport.maxX() < frame.width && area.maxX() >= viewport.size.width)
        bars.push_back(
            Rect(viewport.maxX(), viewport.minY() + bottom, frame.width - viewport.maxX(), top - bottom));
    return bars;
}

std::vector<Rect> GlRenderer::fillSideBars(const Director& director, const Rect& area) {
    const std::vector<Rect> bars = sideBarsBeside(director, area);
    if (bars.empty())
        return bars;
    const Size frame = director.frameSize();
    const Rect viewport = director.viewport();
    const bool left = bars.front().minX() < viewport.minX();
    const bool right = bars.back().minX() >= viewport.maxX();
    const float bottom = std::max(std::floor(area.minY()), 0.0f);
    const float top = std::min(std::ceil(area.maxY()), viewport.size.height);

    const int height = static_cast<int>(viewport.size.height);
    if (!barEdges_ || barEdges_->height() != height)
        barEdges_ = std::make_unique<GlTexture>(2, height, GlTexture::Format::Rgb);
    // Texel row r holds the visible area's row r, counted from the bottom, as the framebuffer does.
    glBindTexture(GL_TEXTURE_2D, barEdges_->id());
    const GLint firstRow = static_cast<GLint>(bottom);
    const GLsizei rows = static_cast<GLsizei>(top - bottom);
    const GLint y = static_cast<GLint>(viewport.minY()) + firstRow;
    if (left)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, static_cast<GLint>(viewport.minX()), y, 1, rows);
    if (right)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, firstRow, static_cast<GLint>(viewport.maxX()) - 1, y, 1,
                            rows);
    barEdges_->noteTexelsReplaced();

    // The bars lie outside the frame: drawn in framebuffer pixels over the whole framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    batch_.setProjection(2.0f / frame.width, 2.0f / frame.height, -1.0f, -1.0f);
    const float v0 = bottom / viewport.size.height;
    const float v1 = top / viewport.size.height;
    const auto addBar = [&](const Rect& bar, float u) {
        // u is a texel column's centre: the column is stretched across, exactly, without blending.
        const Vec2 corners[4] = {{bar.minX(), bar.minY()},
                                 {bar.maxX(), bar.minY()},
                                 {bar.minX(), bar.maxY()},
                                 {bar.maxX(), bar.maxY()}};
        const float v[4] = {v0, v0, v1, v1};
        RenderVertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i].x = corners[i].x;
            vertices[i].y = corners[i].y;
            vertices[i].u = u;
            vertices[i].v = v[i];
            vertices[i].textureSlot = 0.0f;
        }
        DrawBatch::Piece piece;
        piece.texture = barEdges_.get();
        piece.pixels = bar.size.width * bar.size.height;
        piece.opaque = true;
        batch_.addQuad(piece, vertices);
    };
    for (const Rect& bar : bars)
        addBar(bar, bar.minX() < viewport.minX() ? 0.25f : 0.75f);
    batch_.flush();
    GlError::debugCheck("GlRenderer fillSideBars");
    return bars;
}

void GlRenderer::endFrame() {
    batch_.flush();
    if (!clips_.empty()) {
        Log::error("A clipping node did not end its clipping; the frame's stencil state was reset");
        clips_.clear();
        stencilDepth_ = 0;
        setStencilStep(StencilStep::Off, 0);
    }
    drawCallsLastFrame_ = batch_.drawCalls();
    hiddenVerticesLastFrame_ = batch_.droppedVertices();
    keptPicturesShownLastFrame_ = keptPicturesShown_;
    repaintedPixelsLastFrame_ = repaintedPixels_;
    shapeMeshes_.forgetUnused();
    // A picture lasts only while its node is drawn every frame.
    for (auto kept = keptPictures_.begin(); kept != keptPictures_.end();) {
        if (kept->second.lastFrame == frameIndex_)
            ++kept;
        else
            kept = keptPictures_.erase(kept);
    }
    // An offscreen context is never swapped; unflushed, the driver would keep every frame's commands.
    glFlush();
    if (frameErrorCheck_)
        GlError::check("end of frame");
}

bool GlRenderer::drawKeptPicture(Node& node, const Transform& worldTransform) {
    // A frame drawn only where it changed keeps the rest in the framebuffer already: drawing a changed
    // area straight costs less than drawing it into the picture and then the picture.
    if (!clips_.empty() || stencilDepth_ != 0 || writingStencil_ || drawingPicture_ || recording_ ||
        drawingFrameAreas_)
        return false;
    KeptPicture& kept = keptPictures_[&node];
    const Placement placement{worldTransform, framePixels_, pixelsPerPoint_, visibleOrigin_};
    const bool sameTree = kept.treeChangeCount == node.treeChangeCount();
    if (kept.lastFrame == 0 || kept.placement != placement) {
        // New here: drawn as usual, noting what it draws to compare with next time.
        kept = KeptPicture{};
        kept.placement = placement;
        kept.treeChangeCount = node.treeChangeCount();
        kept.lastFrame = frameIndex_;
        drawRecorded(node, worldTransform, kept.record);
        return true;
    }
    // A frame drawn area by area comes here once for each area.
    const bool againThisFrame = kept.lastFrame == frameIndex_;
    kept.lastFrame = frameIndex_;
    kept.treeChangeCount = node.treeChangeCount();

    if (!kept.picture && (kept.refused || kept.stillFrames < kStillFramesBeforeKeeping)) {
        if (sameTree) {
            // Drawn as last time, which its record still tells.
            if (!againThisFrame)
                ++kept.stillFrames;
            if (kept.refused || kept.stillFrames < kStillFramesBeforeKeeping)
                return false;
        } else {
            drawRecorded(node, worldTransform, changedRecord_);
            const bool little = worthRepainting(DrawRecord::changedAreas(
                kept.record, changedRecord_, framePixels_, kPixelsPerRepaint, kMostRepaintedAreas));
            kept.stillFrames = little ? kept.stillFrames + 1 : 0;
            kept.record.swap(changedRecord_);
            return true;
        }
    }
    if (!kept.picture) {
        kept.picture = makePicture(node, worldTransform, kept.record);
        if (!kept.picture) {
            kept.refused = true;
            return false;
        }
    } else if (!sameTree) {
        recordOnly(node, worldTransform, changedRecord_);
        const std::vector<Rect> areas = DrawRecord::changedAreas(kept.record, changedRecord_, framePixels_,
                                                                 kPixelsPerRepaint, kMostRepaintedAreas);
        kept.record.swap(changedRecord_);
        if (!worthRepainting(areas)) {
            // Too much changed: drawn as usual, as its record now tells, until it is still again.
            kept.picture.reset();
            kept.stillFrames = 0;
            return false;
        }
        if (!areas.empty()) {
            // An opaque picture hides what the frame queued beneath it: drawing that before the picture
            // is drawn into would cost a screen for nothing.
            if (kept.picture->texture().isOpaque())
                batch_.dropPending();
            paintPicture(*kept.picture, node, worldTransform, areas);
        }
        repaintedPixels_ += pixelsIn(areas);
    }
    addFramePicture(*kept.picture);
    ++keptPicturesShown_;
    return true;
}

void GlRenderer::drawRecorded(Node& node, const Transform& worldTransform, DrawRecord& record) {
    record.clear();
    // Set just for the walk: recordPiece notes pieces while this points to a record, and
    // drawKeptPicture declines nodes met on the way.
    recording_ = &record;
    node.drawTree(*this, worldTransform);
    recording_ = nullptr;
}

void GlRenderer::recordOnly(Node& node, const Transform& worldTransform, DrawRecord& record) {
    // Pieces are still built and clipped in full, so their fingerprints can be compared with those
    // of a real draw. queuePiece and setStencilStep return before they reach the batch or GL.
    recordOnly_ = true;
    drawRecorded(node, worldTransform, record);
    recordOnly_ = false;
}

bool GlRenderer::worthRepainting(const std::vector<Rect>& areas) const {
    // An empty list adds up to 0 pixels and passes, so a change that altered no piece does not
    // cost the node its picture.
    return pixelsIn(areas) <= kMostRepaintedShare * framePixels_.width * framePixels_.height;
}

std::unique_ptr<GlRenderTarget> GlRenderer::makePicture(Node& node, const Transform& worldTransform,
                                                        DrawRecord& record) {
    std::string error;
    // One texel for each frame pixel, so showing the picture needs no scaling.
    std::unique_ptr<GlRenderTarget> picture = GlRenderTarget::create(
        static_cast<int>(framePixels_.width), static_cast<int>(framePixels_.height), error);
    if (!picture) {
        Log::warning("A still part of the scene is drawn every frame: " + error);
        return nullptr;
    }
    // Recorded anew while painting, so the record describes what the picture holds and later
    // changes are measured against that.
    record.clear();
    recording_ = &record;
    paintPicture(*picture, node, worldTransform, {Rect(0.0f, 0.0f, framePixels_.width, framePixels_.height)});
    recording_ = nullptr;
    return picture;
}

void GlRenderer::paintPicture(GlRenderTarget& picture, Node& node, const Transform& worldTransform,
                              const std::vector<Rect>& areas) {
    // What is queued belongs beneath the picture, in the frame.
    batch_.flush();
    const int frameDrawCalls = batch_.drawCalls() - partFirstDrawCall_;
    GLint frameBuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer());
    glViewport(0, 0, static_cast<GLsizei>(framePixels_.width), static_cast<GLsizei>(framePixels_.height));
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    const bool clearedToBlack = clearedToBlack_;
    const bool frameHidden = frameHidden_;
    // The frame may itself be drawn inside one area: it goes on there afterwards.
    const Rect* frameArea = paintingArea_;
    const Rect whole(0.0f, 0.0f, framePixels_.width, framePixels_.height);
    drawingPicture_ = true;
    for (const Rect& area : areas) {
        glScissor(static_cast<GLint>(area.minX()), static_cast<GLint>(area.minY()),
                  static_cast<GLsizei>(area.size.width), static_cast<GLsizei>(area.size.height));
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The picture starts transparent: nothing of the frame's own clear shows through it. Each area
        // is drawn just as the whole picture was, and so ends the same.
        clearedToBlack_ = false;
        frameHidden_ = false;
        partFirstDrawCall_ = batch_.drawCalls();
        paintingArea_ = areas.size() == 1 && areas.front() == whole ? nullptr : &area;
        node.drawTree(*this, worldTransform);
        batch_.flush();
    }
    paintingArea_ = frameArea;
    drawingPicture_ = false;
    // An opaque quad over all of it leaves every texel opaque.
    picture.texture().setOpaque(frameHidden_);
    picture.texture().noteTexelsReplaced();
    clearedToBlack_ = clearedToBlack;
    frameHidden_ = frameHidden;
    // The picture's draw calls are not the frame's: what the frame queued since is all still queued.
    partFirstDrawCall_ = batch_.drawCalls() - frameDrawCalls;

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
    const GLint left = static_cast<GLint>(framePosition_.x);
    const GLint bottom = static_cast<GLint>(framePosition_.y);
    glViewport(left, bottom, static_cast<GLsizei>(framePixels_.width),
               static_cast<GLsizei>(framePixels_.height));
    const Rect scissor = frameArea ? *frameArea : whole;
    glScissor(left + static_cast<GLint>(scissor.minX()), bottom + static_cast<GLint>(scissor.minY()),
              static_cast<GLsizei>(scissor.size.width), static_cast<GLsizei>(scissor.size.height));
    GlError::debugCheck("GlRenderer paintPicture");
}

void GlRenderer::addFramePicture(const GlRenderTarget& picture) {
    // The quad is given in design points like any other and spans what the frame shows. Going
    // through addQuad lets an opaque picture drop the pieces queued beneath it.
    const Size visible{framePixels_.width / pixelsPerPoint_, framePixels_.height / pixelsPerPoint_};
    // The picture's first row is the frame's bottom row.
    static constexpr Vec2 kWholePicture[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    addQuad(Transform::identity(), Rect(visibleOrigin_, visible), &picture.texture(), kWholePicture,
            Color4B{255, 255, 255, 255});
}

void GlRenderer::drawFrame(Node& root, const Director& director) {
    beginFrame(director);
    root.visit(*this, Transform::identity());
    batch_.flush();
    fillSideBars(director, Rect(Vec2(), director.viewport().size));
    endFrame();
}

bool GlRenderer::coversArea(const DrawList::Upright& quad, const Rect& area) const {
    const Vec2 low = (quad.low - visibleOrigin_) * pixelsPerPoint_;
    const Vec2 high = (quad.high - visibleOrigin_) * pixelsPerPoint_;
    return low.x <= area.minX() && low.y <= area.minY() && high.x >= area.maxX() && high.y >= area.maxY();
}

float GlRenderer::coveredPixels(const Transform& world, float localArea) const {
    // Area grows with the square of the scale: 100 square units at a scale of 1.5 and 2 pixels per
    // point cover 100 * 3 * 3 = 900 pixels.
    const float scale = lengthScale(world) * pixelsPerPoint_;
    // What reaches past the frame is never shaded.
    return std::min(localArea * scale * scale, framePixels_.width * framePixels_.height);
}

const GlRenderer::Clip* GlRenderer::activeMask() const {
    // beginMaskClipping declines while a mask is active, so the stack holds at most one and the
    // first match is the one.
    for (const Clip& clip : clips_) {
        if (clip.usesMask)
            return &clip;
    }
    return nullptr;
}

// Fits a piece to the active mask and returns false when none of it shows. Place coordinates run
// from 0 to 1 across the stencil sprite's rectangle; texture coordinates say where the mask is
// sampled. The piece ends up whole without any lookup, tested by its own alpha, or paired with the
// mask texture. The vertices are changed in place, so this must run before the piece is queued.
bool GlRenderer::clipToMask(DrawBatch::Piece& piece, RenderVertex* vertices, std::size_t count) const {
    const Clip* mask = activeMask();
    if (!mask || count == 0)
        return true;
    // A threshold of 1 or more means no alpha test: the stencil picture's whole rectangle counts.
    const float threshold = mask->threshold >= 1.0f ? -0.5f : mask->threshold;
    Vec2 lowPlace{INFINITY, INFINITY}, highPlace{-INFINITY, -INFINITY};
    Vec2 lowCoordinate{INFINITY, INFINITY}, highCoordinate{-INFINITY, -INFINITY};
    // Stays true while each vertex samples the mask at the same coordinate as its own texture. The
    // tolerance absorbs rounding, since the two coordinates come from different chains of
    // transforms.
    bool ownPicture = piece.texture == mask->maskTexture;
    for (std::size_t i = 0; i < count; ++i) {
        RenderVertex& vertex = vertices[i];
        const Vec2 place = mask->worldToPlace.apply({vertex.x, vertex.y});
        const Vec2 coordinate = mask->placeToTexture.apply(place);
        vertex.maskX = place.x;
        vertex.maskY = place.y;
        vertex.maskU = coordinate.x;
        vertex.maskV = coordinate.y;
        lowPlace = {std::min(lowPlace.x, place.x), std::min(lowPlace.y, place.y)};
        highPlace = {std::max(highPlace.x, place.x), std::max(highPlace.y, place.y)};
        lowCoordinate = {std::min(lowCoordinate.x, coordinate.x), std::min(lowCoordinate.y, coordinate.y)};
        highCoordinate = {std::max(highCoordinate.x, coordinate.x), std::max(highCoordinate.y, coordinate.y)};
        constexpr float kSameCoordinate = 1e-5f;
        ownPicture = ownPicture && std::fabs(coordinate.x - vertex.u) < kSameCoordinate &&
                     std::fabs(coordinate.y - vertex.v) < kSameCoordinate;
    }
    // Both tests use the box around the vertices. A turned piece whose box touches the window
    // while the piece itself misses it just goes on to the lookup.
    const bool outsideRectangle =
        highPlace.x < 0.0f || lowPlace.x > 1.0f || highPlace.y < 0.0f || lowPlace.y > 1.0f;
    const bool insideRectangle =
        lowPlace.x >= 0.0f && highPlace.x <= 1.0f && lowPlace.y >= 0.0f && highPlace.y <= 1.0f;
    // Wholly inside the window or wholly outside it, a piece is drawn or left out whole: no mask lookup.
    const bool solid =
        insideRectangle &&
        (threshold < 0.0f || mask->maskTexture->isSolidOver(lowCoordinate.x, lowCoordinate.y,
                                                            highCoordinate.x, highCoordinate.y, threshold));
    // The two conditions exclude each other. A solid piece shows unless the mask is inverted, and
    // one outside the rectangle shows only if it is.
    if (solid || outsideRectangle) {
        const bool shown = solid != mask->inverted;
        // recordPiece hashes whole vertices, so mask coordinates left here would make a moving
        // window look like a change in a piece it does not alter.
        for (std::size_t i = 0; i < count; ++i)
            vertices[i].maskX = vertices[i].maskY = vertices[i].maskU = vertices[i].maskV = 0.0f;
        return shown;
    }
    // The mask may cut parts away, so from here on the piece cannot count as hiding what lies
    // beneath it.
    piece.opaque = false;
    if (ownPicture && insideRectangle && !mask->inverted) {
        // The mask is the piece's own picture where the piece samples it: its own alpha decides.
        for (std::size_t i = 0; i < count; ++i)
            vertices[i].maskThreshold = threshold;
        piece.alphaTested = threshold >= 0.0f;
        return true;
    }
    piece.mask = mask->maskTexture;
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i].maskSlot = 0.0f;
        vertices[i].maskThreshold = threshold;
        vertices[i].maskInverted = mask->inverted ? 1.0f : 0.0f;
    }
    return true;
}

void GlRenderer::addQuad(const Transform& world, const Rect& local, const GlTexture* texture,
                         const Vec2 (&uv)[4], Color4B premultiplied) {
    DrawBatch::Piece piece;
    piece.texture = texture;
    piece.pixels = coveredPixels(world, local.size.width * local.size.height);
    piece.opaque = premultiplied.a == 255 && (!texture || texture->isOpaque()) && !writingStencil_;
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.minX(), local.maxY()},
                             {local.maxX(), local.maxY()}};
    RenderVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        RenderVertex& vertex = vertices[i];
        const Vec2 position = world.apply(corners[i]);
        vertex.x = position.x;
        vertex.y = position.y;
        vertex.u = uv[i].x;
        vertex.v = uv[i].y;
        vertex.r = premultiplied.r;
        vertex.g = premultiplied.g;
        vertex.b = premultiplied.b;
        vertex.a = premultiplied.a;
        vertex.textureSlot = texture ? 0.0f : -1.0f;
    }
    if (!clipToMask(piece, vertices, 4))
        return;
    std::optional<DrawList::Upright> upright;
    if (world.b == 0.0f && world.c == 0.0f && clips_.empty() && stencilDepth_ == 0 && !writingStencil_) {
        upright = DrawList::Upright{
            {std::min(vertices[0].x, vertices[3].x), std::min(vertices[0].y, vertices[3].y)},
            {std::max(vertices[0].x, vertices[3].x), std::max(vertices[0].y, vertices[3].y)}};
    }
    submitPiece(piece, vertices, 4, DrawBatch::kQuadIndices, 6, upright);
}

void GlRenderer::submitPiece(const DrawBatch::Piece& piece, const RenderVertex* vertices,
                             std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
                             const std::optional<DrawList::Upright>& upright) {
    if (vertexCount == 0)
        return;
    const Rect pixels = framePixelsAround(vertices, vertexCount);
    recordPiece(piece, vertices, vertexCount, indices, indexCount, pixels);
    if (noting_)
        noting_->addPiece(piece, pixels, upright, vertices, vertexCount, indices, indexCount);
    // Only noting what would be drawn, nothing queued is touched.
    if (!recordOnly_)
        drawPiece(piece, vertices, vertexCount, indices, indexCount, pixels, upright);
}

void GlRenderer::drawPiece(const DrawBatch::Piece& piece, const RenderVertex* vertices,
                           std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
                           const Rect& pixels, const std::optional<DrawList::Upright>& upright) {
    if (upright && coversArea(*upright, Rect(0.0f, 0.0f, framePixels_.width, framePixels_.height))) {
        const Color4B colour{vertices[0].r, vertices[0].g, vertices[0].b, vertices[0].a};
        if (piece.opaque) {
            // Nothing queued so far would be seen.
            batch_.dropPending();
            frameHidden_ = true;
        } else if (!piece.texture && colour.r == 0 && colour.g == 0 && colour.b == 0 &&
                   batch_.drawCalls() == partFirstDrawCall_ && (clearedToBlack_ || frameHidden_)) {
            // Translucent black over the whole frame scales what lies beneath by 1 - alpha. While all of
            // it is still queued (and the clear colour is black or hidden), scaling the queued pieces'
            // colours gives the same picture without shading every pixel once more.
            batch_.darkenQueued(1.0f - static_cast<float>(colour.a) / 255.0f);
            return;
        }
    }
    if (upright && piece.opaque && paintingArea_ && coversArea(*upright, *paintingArea_)) {
        // Nothing queued inside the area being drawn would be seen.
        batch_.dropPending();
    } else if (upright && piece.opaque) {
        // What lies wholly under an opaque upright quad is never seen.
        batch_.dropCoveredBy(
            Rect(upright->low, Size(upright->high.x - upright->low.x, upright->high.y - upright->low.y)));
    }
    if (paintingArea_) {
        // Drawing inside one area: what lies outside it would be cut by the scissor.
        if (pixels.maxX() <= paintingArea_->minX() || pixels.minX() >= paintingArea_->maxX() ||
            pixels.maxY() <= paintingArea_->minY() || pixels.minY() >= paintingArea_->maxY())
            return;
    }
    batch_.add(piece, vertices, vertexCount, indices, indexCount);
}

void GlRenderer::recordPiece(const DrawBatch::Piece& piece, const RenderVertex* vertices,
                             std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
                             const Rect& pixels) {
    if (!recording_)
        return;
    DrawRecord::Fingerprint print;
    print.add(vertices, vertexCount * sizeof(RenderVertex));
    print.add(indices, indexCount * sizeof(std::uint16_t));
    print.add(piece.texture ? piece.texture->contentId() : 0);
    print.add(piece.mask ? piece.mask->contentId() : 0);
    print.add((piece.opaque ? 1u : 0u) | (piece.alphaTested ? 2u : 0u));
    print.add(stencilState_);
    recording_->add(print.value(), pixels);
}

Rect GlRenderer::framePixelsAround(const RenderVertex* vertices, std::size_t count) const {
    // Needs at least one vertex; both callers return earlier for an empty piece.
    Vec2 low{vertices[0].x, vertices[0].y};
    Vec2 high = low;
    for (std::size_t i = 1; i < count; ++i) {
        low = {std::min(low.x, vertices[i].x), std::min(low.y, vertices[i].y)};
        high = {std::max(high.x, vertices[i].x), std::max(high.y, vertices[i].y)};
    }
    // Only pixels whose centres lie inside are drawn; a pixel's margin allows for rounding.
    const Vec2 lowPixel = (low - visibleOrigin_) * pixelsPerPoint_;
    const Vec2 highPixel = (high - visibleOrigin_) * pixelsPerPoint_;
    // Pixels 10.3 to 20.6 give a left edge of 9 and a right edge of 22, so a width of 13.
    const float left = std::floor(lowPixel.x) - 1.0f;
    const float bottom = std::floor(lowPixel.y) - 1.0f;
    return {left, bottom, std::ceil(highPixel.x) + 1.0f - left, std::ceil(highPixel.y) + 1.0f - bottom};
}

void GlRenderer::drawColorLayer(const ColorLayer& layer, const Transform& worldTransform) {
    const Color4B fill = layer.fillColor();
    if (fill.a == 0)
        return;
    const Size size = layer.contentSize();
    static constexpr Vec2 kNoTexture[4] = {};
    // The fill is premultiplied here because addQuad expects colours in that form; the coordinates
    // are all zero, as there is no texture to sample.
    addQuad(worldTransform, Rect(0.0f, 0.0f, size.width, size.height), nullptr, kNoTexture,
            premultiply(fill));
}

void GlRenderer::drawSprite(const Sprite& sprite, const Transform& worldTransform) {
    if (sprite.opacity() == 0 || !sprite.frame().isValid())
        return;
    const GlTexture* texture = textures_.texture(sprite.frame().textureFile);
    if (!texture)
        return;
    const SpriteQuad quad = SpriteQuad::of(sprite, *texture);
    // The quad's corners in place coordinates, in addQuad's order. beginMaskClipping uses the same
    // mapping, which is how clipToMask can recognise a sprite that is clipped by its own picture.
    const Vec2 uv[4] = {quad.placeToTexture.apply({0.0f, 0.0f}), quad.placeToTexture.apply({1.0f, 0.0f}),
                        quad.placeToTexture.apply({0.0f, 1.0f}), quad.placeToTexture.apply({1.0f, 1.0f})};
    addQuad(worldTransform, quad.rect, texture, uv, premultiply(nodeColor(sprite)));
}

void GlRenderer::drawLabel(const Label& label, const Transform& worldTransform) {
    const TextLayout& layout = label.layout();
    if (label.opacity() == 0 || label.textColor().a == 0 || layout.lines.empty())
        return;
    const float scaleFactor = Director::instance().contentScaleFactor();
    const int pixelSize = FontLibrary::pixelSizeFor(label.fontSize());
    const std::string key = LabelRasterizer::cacheKey(layout, label.fontPath(), pixelSize, scaleFactor);
    const LabelAtlas::Entry* entry = labelAtlas_.find(key, frameIndex_);
    if (!entry) {
        const auto bitmap = LabelRasterizer::rasterize(layout, label.fontPath(), pixelSize, scaleFactor);
        if (!bitmap)
            return;
        entry = labelAtlas_.insert(key, *bitmap, frameIndex_, [this] {
            batch_.flush();
            // Pieces noted before sample what this page held.
            if (noting_)
                notedListUsable_ = false;
        });
        if (!entry)
            return;
    }

    const Size content = label.contentSize();
    const float width = static_cast<float>(entry->width) / scaleFactor;
    const float height = static_cast<float>(entry->height) / scaleFactor;
    const float top = content.height - entry->top;
    Rect local(entry->left, top - height, width, height);
    Vec2 uv[4] = {
        {entry->u0, entry->v1}, {entry->u1, entry->v1}, {entry->u0, entry->v0}, {entry->u1, entry->v0}};
    if (label.isFlippedX()) {
        local.origin.x = 2.0f * label.anchorPoint().x * content.width - local.maxX();
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    // Text placed between pixels is smeared by filtering; nudge an upright label onto the pixel grid.
    if (worldTransform.b == 0.0f && worldTransform.c == 0.0f && worldTransform.a != 0.0f &&
        worldTransform.d != 0.0f) {
        const Vec2 corner = (worldTransform.apply(local.origin) - visibleOrigin_) * pixelsPerPoint_;
        local.origin.x += (std::round(corner.x) - corner.x) / (pixelsPerPoint_ * worldTransform.a);
        local.origin.y += (std::round(corner.y) - corner.y) / (pixelsPerPoint_ * worldTransform.d);
    }
    const Color4B tint = multiply(label.textColor(), nodeColor(label));
    addQuad(worldTransform, local, entry->texture, uv, premultiply(tint));
}

void GlRenderer::drawShapes(const DrawNode& shapes, const Transform& worldTransform) {
    if (shapes.opacity() == 0 || shapes.shapes().empty())
        return;
    const float pixelsPerUnit = lengthScale(worldTransform) * pixelsPerPoint_;
    // One frame pixel of soft edge, in the node's units.
    const float rim = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
    const Color4B node = nodeColor(shapes);
    std::vector<RenderVertex>& vertices = shapeVertices_;
    for (const DrawNode::Shape& shape : shapes.shapes()) {
        const bool circle = shape.kind == DrawNode::ShapeKind::Circle;
        const Color4F color = circle ? shape.circle.color : shape.segment.color;
        const Color4B fill =
            premultiply(multiply({toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}, node));
        if (fill.a == 0)
            continue;
        ShapeMeshCache::Key key;
        key.segment = !circle;
        key.from = circle ? shape.circle.center : shape.segment.from;
        key.to = circle ? Vec2() : shape.segment.to;
        key.radius = circle ? shape.circle.radius : shape.segment.radius;
        key.edges = ShapeTessellator::edgesForRadius(key.radius * pixelsPerUnit);
        key.rim = rim;
        const ShapeTessellator::Mesh& mesh = shapeMeshes_.meshFor(key);

        DrawBatch::Piece piece;
        piece.pixels = coveredPixels(worldTransform, boundsArea(mesh.points));
        vertices.assign(mesh.points.size(), RenderVertex{});
        for (std::size_t i = 0; i < mesh.points.size(); ++i) {
            RenderVertex& vertex = vertices[i];
            const Vec2 position = worldTransform.apply(mesh.points[i]);
            vertex.x = position.x;
            vertex.y = position.y;
            // Premultiplied: coverage scales every channel alike (a point is inside or on the rim's
            // outer edge, so mostly whole or none).
            const float coverage = mesh.coverage[i];
            const Color4B shaded = coverage == 1.0f ? fill
                                   : coverage == 0.0f
                                       ? Color4B{0, 0, 0, 0}
                                       : Color4B{scaled(fill.r, coverage), scaled(fill.g, coverage),
                                                 scaled(fill.b, coverage), scaled(fill.a, coverage)};
            vertex.r = shaded.r;
            vertex.g = shaded.g;
            vertex.b = shaded.b;
            vertex.a = shaded.a;
        }
        if (clipToMask(piece, vertices.data(), vertices.size()))
            submitPiece(piece, vertices.data(), vertices.size(), mesh.indices.data(), mesh.indices.size());
    }
}

void GlRenderer::beginClipping(const ClippingNode& clipper, const Transform& worldTransform) {
    // A mask needs no extra drawing and no flush, so it is tried first; the stencil buffer takes
    // whatever it declines.
    if (!beginMaskClipping(clipper, worldTransform))
        beginStencilClipping(clipper, worldTransform);
}

bool GlRenderer::beginMaskClipping(const ClippingNode& clipper, const Transform& worldTransform) {
    // One mask per vertex: a clip inside a masked clip goes to the stencil buffer.
    if (activeMask())
        return false;
    // A mask is one texture over one rectangle, so only a sprite without children can be expressed
    // as one.
    const auto* stencil = dynamic_cast<const Sprite*>(clipper.stencil());
    if (!stencil || !stencil->children().empty() || !stencil->frame().isValid())
        return false;
    const GlTexture* texture = textures_.texture(stencil->frame().textureFile);
    if (!texture)
        return false;

    const SpriteQuad quad = SpriteQuad::of(*stencil, *texture);
    // From the stencil sprite's own space to the world; its inverse below takes the vertices of
    // clipped pieces the other way.
    const Transform stencilWorld = worldTransform * stencil->nodeToParentTransform();
    Clip clip;
    clip.node = &clipper;
    clip.usesMask = true;
    clip.maskTexture = texture;
    const std::optional<Transform> worldToStencil = stencilWorld.inverse();
    if (quad.rect.size.width <= 0.0f || quad.rect.size.height <= 0.0f || !worldToStencil) {
        // Puts each vertex at place (-1, -1), so clipToMask finds every piece outside: nothing
        // shows, or everything when the clip is inverted.
        clip.worldToPlace = kNowhere; // an empty window
    } else {
        // Applied from right to left: world to sprite space, the rectangle's corner to 0, its size
        // to 1. For a rectangle at (10, 20) of 40 x 50, the sprite's point (30, 45) gets the place
        // (0.5, 0.5).
        clip.worldToPlace = Transform::scaling(1.0f / quad.rect.size.width, 1.0f / quad.rect.size.height) *
                            Transform::translation(-quad.rect.minX(), -quad.rect.minY()) * *worldToStencil;
    }
    clip.placeToTexture = quad.placeToTexture;
    clip.threshold = clipper.alphaThreshold();
    clip.inverted = clipper.isInverted();
    clips_.push_back(clip);
    return true;
}

void GlRenderer::addFrameQuad() {
    const Size visible{framePixels_.width / pixelsPerPoint_, framePixels_.height / pixelsPerPoint_};
    DrawBatch::Piece piece;
    piece.pixels = framePixels_.width * framePixels_.height;
    RenderVertex vertices[4];
    const Vec2 corners[4] = {visibleOrigin_,
                             {visibleOrigin_.x + visible.width, visibleOrigin_.y},
                             {visibleOrigin_.x, visibleOrigin_.y + visible.height},
                             {visibleOrigin_.x + visible.width, visibleOrigin_.y + visible.height}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = corners[i].x;
        vertices[i].y = corners[i].y;
    }
    submitPiece(piece, vertices, 4, DrawBatch::kQuadIndices, 6);
}

// Stencil-buffer clipping keeps one invariant: inside the innermost window the stencil value equals the
// nesting depth. Entering writes depth + 1 into the new window (for inverted clipping: everywhere at
// depth, then back down inside the stencil's shape); leaving brings every depth + 1 back down.
void GlRenderer::beginStencilClipping(const ClippingNode& clipper, const Transform& worldTransform) {
    const int depth = stencilDepth_;
    const float threshold = clipper.alphaThreshold();
    const float alphaTest = threshold >= 1.0f ? -1.0f : threshold;
    // Starting from depth 0, an inverted clip raises the whole frame to 1 and lowers the shape
    // back to 0, so testing for 1 passes around the shape. A plain clip raises the shape alone.
    if (clipper.isInverted()) {
        setStencilStep(StencilStep::RaiseFrame, depth);
        addFrameQuad();
        setStencilStep(StencilStep::LowerShape, depth + 1, alphaTest);
    } else {
        setStencilStep(StencilStep::RaiseShape, depth, alphaTest);
    }
    // Tells addQuad that what follows shapes the window and hides nothing in the picture.
    writingStencil_ = true;
    // Without a stencil node no shape is drawn: a plain clip then shows nothing, an inverted one
    // everything the outer window shows.
    if (Node* stencil = clipper.stencil())
        stencil->visit(*this, worldTransform);
    writingStencil_ = false;
    stencilDepth_ = depth + 1;
    setStencilStep(StencilStep::Test, stencilDepth_);

    // Has no mask set, from which endClipping knows that the stencil buffer must be brought back
    // down.
    Clip clip;
    clip.node = &clipper;
    clips_.push_back(clip);
}

void GlRenderer::endStencilClipping() {
    // Leaving depth 2 turns each 2 back into 1 and leaves lower values alone, so the outer window
    // is whole again. The step must use the old depth, which is why the counter goes down after
    // the quad is queued.
    setStencilStep(StencilStep::LowerFrame, stencilDepth_);
    addFrameQuad();
    --stencilDepth_;
    setStencilStep(stencilDepth_ == 0 ? StencilStep::Off : StencilStep::Test, stencilDepth_);
}

std::uint64_t GlRenderer::packStencilStep(StencilStep step, int reference, float alphaTest) {
    std::uint32_t alphaBits = 0;
    std::memcpy(&alphaBits, &alphaTest, sizeof alphaBits);
    return static_cast<std::uint64_t>(step) | static_cast<std::uint64_t>(reference & 0xFF) << 8 |
           static_cast<std::uint64_t>(alphaBits) << 32;
}

void GlRenderer::setStencilStep(StencilStep step, int reference, float alphaTest) {
    stencilState_ = packStencilStep(step, reference, alphaTest);
    if (noting_)
        noting_->addStencilStep(stencilState_);
    if (!recordOnly_)
        applyStencilStep(stencilState_);
}

void GlRenderer::applyStencilStep(std::uint64_t packed) {
    const auto step = static_cast<StencilStep>(packed & 0xFF);
    const int reference = static_cast<int>((packed >> 8) & 0xFF);
    const auto alphaBits = static_cast<std::uint32_t>(packed >> 32);
    float alphaTest = 0.0f;
    std::memcpy(&alphaTest, &alphaBits, sizeof alphaTest);
    // What is queued was queued for the step before.
    batch_.flush();
    const bool writing = step != StencilStep::Off && step != StencilStep::Test;
    const GLboolean colour = writing ? GL_FALSE : GL_TRUE;
    glColorMask(colour, colour, colour, colour);
    if (step == StencilStep::Off) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glStencilFunc(GL_EQUAL, reference, 0xFF);
    }
    GLenum operation = GL_KEEP;
    if (step == StencilStep::RaiseFrame || step == StencilStep::RaiseShape)
        operation = GL_INCR;
    else if (step == StencilStep::LowerShape || step == StencilStep::LowerFrame)
        operation = GL_DECR;
    glStencilOp(GL_KEEP, GL_KEEP, operation);
    batch_.setAlphaTest(writing ? alphaTest : -1.0f);
    GlError::debugCheck("GlRenderer setStencilStep");
}

void GlRenderer::endClipping(const ClippingNode& clipper) {
    // Clips must end in the reverse order of their start. On a mismatch the stack stays as it is,
    // and endFrame clears what is left.
    if (clips_.empty() || clips_.back().node != &clipper) {
        Log::error("endClipping without a matching beginClipping");
        return;
    }
    // Read before the entry is popped. A mask leaves nothing to undo: its effect is already in the
    // queued vertices, so they stay clipped without a flush.
    const bool usedMask = clips_.back().usesMask;
    clips_.pop_back();
    if (!usedMask)
        endStencilClipping();
}

} // namespace engine
