#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// A node that draws solid shapes given in its own space: filled circles and thick segments with round
// ends. Shapes accumulate until clear().
class DrawNode : public Node {
public:
    struct Circle {
        Vec2 center;
        float radius = 0.0f;
        Color4F color;
    };
    struct Segment {
        Vec2 from;
        Vec2 to;
        float radius = 0.0f; // half the thickness; also the radius of the round ends
        Color4F color;
    };
    enum class ShapeKind { Circle, Segment };
    struct Shape {
        ShapeKind kind = ShapeKind::Circle;
        Circle circle;
        Segment segment;
    };

    static DrawNode* create(float lineWidth = 2.0f);

    void drawSolidCircle(Vec2 center, float radius, Color4F color);
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void clear();

    const std::vector<Shape>& shapes() const { return shapes_; }
    float lineWidth() const { return lineWidth_; }
    // Bumped on every change, so the renderer can cache the triangles.
    unsigned revision() const { return revision_; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    DrawNode() = default;
    bool initDrawNode(float lineWidth);

private:
    std::vector<Shape> shapes_;
    float lineWidth_ = 2.0f;
    unsigned revision_ = 0;
};

} // namespace engine
