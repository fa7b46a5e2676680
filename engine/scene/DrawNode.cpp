/*
 * Collects shapes in a list that the renderer draws in one call. Every edit raises the revision,
 * which marks cached triangles as stale, and also notes a change, without which no new frame would
 * be drawn.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create(float lineWidth) {
    return initOrRelease(new DrawNode(), &DrawNode::initDrawNode, lineWidth);
}

bool DrawNode::initDrawNode(float lineWidth) {
    // A width of zero or less makes the set-up fail.
    if (lineWidth <= 0.0f)
        return false;
    lineWidth_ = lineWidth;
    return true;
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, Color4F color) {
    Shape shape;
    shape.kind = ShapeKind::Circle;
    shape.circle = {center, radius, color};
    shapes_.push_back(shape);
    ++revision_;
    noteChange();
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    Shape shape;
    shape.kind = ShapeKind::Segment;
    shape.segment = {from, to, radius, color};
    shapes_.push_back(shape);
    ++revision_;
    noteChange();
}

void DrawNode::clear() {
    shapes_.clear();
    ++revision_;
    noteChange();
}

void DrawNode::draw(Renderer& renderer, const Transform& worldTransform) {
    // An empty list costs no renderer call.
    if (!shapes_.empty())
        renderer.drawShapes(*this, worldTransform);
}

} // namespace engine
