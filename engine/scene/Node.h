#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Size.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Action;
class Renderer;

// The base of everything in the scene graph.
//
// Coordinates are design points, y up. A node's position places its anchor point (a fraction of its
// content size) in the parent's space; scale and flip apply about the anchor. Children are retained by
// their parent and drawn in ascending local z-order, ties in the order they were added. Opacity and
// colour belong to the node itself and do not cascade to children.
//
// A node is "running" while it is part of the scene on stage. Actions and timers set up on a node
// before it runs wait until it enters the stage; a node that leaves the stage pauses them, and a node
// removed from its parent drops them.
class Node : public RefCounted {
public:
    static Node* create();

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    // Children in drawing order (z-order, then order of arrival).
    std::vector<Node*> sortedChildren() const;

    // --- geometry ---
    void setPosition(Vec2 position) { assign(position_, position); }
    void setPosition(float x, float y) { assign(position_, Vec2{x, y}); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 anchor) { assign(anchor_, anchor); }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { assign(contentSize_, size); }
    Size contentSize() const { return contentSize_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float sx, float sy) {
        assign(scaleX_, sx);
        assign(scaleY_, sy);
    }
    void setScaleX(float sx) { assign(scaleX_, sx); }
    void setScaleY(float sy) { assign(scaleY_, sy); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Mirrors the node's own content (not its children) left to right about its anchor. It is not
    // part of nodeToParentTransform(): drawing applies it, x -> 2 * anchor.x * width - x.
    void setFlippedX(bool flipped) { assign(flippedX_, flipped); }
    bool isFlippedX() const { return flippedX_; }
    // When set, the position places the lower-left corner of the content whatever the anchor; scaling
    // still happens about the anchor. Layers work this way.
    void setPositionIgnoresAnchor(bool ignores) { assign(positionIgnoresAnchor_, ignores); }
    bool positionIgnoresAnchor() const { return positionIgnoresAnchor_; }

    // Maps this node's local space into its parent's space.
    Transform nodeToParentTransform() const;
    // Maps this node's local space into the space of the root of its tree (the scene: design points).
    Transform nodeToWorldTransform() const;
    // None when the node or an ancestor has a zero scale: the node then covers no point of the world.
    std::optional<Vec2> convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle transformed into the parent's space.
    Rect boundingBox() const;

    // --- appearance ---
    void setVisible(bool visible) { assign(visible_, visible); }
    bool isVisible() const { return visible_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return localZOrder_; }
    virtual void setOpacity(std::uint8_t opacity) { assign(opacity_, opacity); }
    std::uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3B color) { assign(color_, color); }
    Color3B color() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }
    // What a control says it is to keyboard and screen-reader players ("PLAY LEVEL", "Back"); a node
    // with a label is a control they can reach. The screen's main action is where focus starts.
    void setAccessibleLabel(std::string label) { accessibleLabel_ = std::move(label); }
    const std::string& accessibleLabel() const { return accessibleLabel_; }
    void setMainAction(bool main) { mainAction_ = main; }
    bool isMainAction() const { return mainAction_; }
    Node* childByName(const std::string& name) const;

    // --- layout checks ---
    // A node that frames what is drawn inside it (a button, a panel, a tile): text drawn by its
    // descendants belongs inside its box, inside the circle that fills the box, or inside the capsule
    // (a box with round ends) that fills it. Layout dumps and checks read it; drawing does not.
    enum class LayoutFrame { None, Box, Circle, Capsule };
    void setLayoutFrame(LayoutFrame frame) { layoutFrame_ = frame; }
    LayoutFrame layoutFrame() const { return layoutFrame_; }

    // --- stage ---
    bool isRunning() const { return running_; }
    // Called when the node (or an ancestor) joins the running scene; subclasses call the base first.
    virtual void onEnter();
    // Called when the node (or an ancestor) leaves the running scene; subclasses call the base last.
    virtual void onExit();

    // --- actions and time ---
    // Runs the action on this node (the node retains it until it is done). Returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    int numberOfRunningActions() const;
    // Calls `callback` once, `delay` seconds from when the node is on stage. A second call with the same
    // key replaces the first.
    void scheduleOnce(std::function<void()> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame while the node is on stage.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- drawing ---
    // Draws this node and its children; `parentTransform` maps the parent's space to design points.
    virtual void visit(Renderer& renderer, const Transform& parentTransform);
    // Draws this node and its children where `worldTransform` places the node: what visit does once
    // it knows the transform and the node is not drawn from a kept picture.
    void drawTree(Renderer& renderer, const Transform& worldTransform);
    // Draws the node itself (not its children). The base draws nothing.
    virtual void draw(Renderer& renderer, const Transform& worldTransform);

    // A part of the scene that often stays still, or nearly, while something over it moves (a board
    // under an open panel, or under a finger tracing across a few of its tiles): the renderer may draw
    // it once into a picture, show the picture in its place and draw into it again only where it
    // changes (Renderer::drawKeptPicture).
    void setKeptAsPicture(bool kept) { assign(keptAsPicture_, kept); }
    bool isKeptAsPicture() const { return keptAsPicture_; }

    // Changes made so far to anything a scene draws (any node, on stage or not). The director draws a
    // frame only when this moved since the last one it drew.
    static std::uint64_t changeCount() { return changeCount_; }
    // The change count when this node or anything it draws (its children, their children, a
    // clipping node's stencil) last changed.
    std::uint64_t treeChangeCount() const { return treeChangeCount_; }
    // `drawer` draws this node without being its parent (a clipping node drawing its stencil), so a
    // change here is a change of the drawer too. Null undoes it.
    void setDrawnBy(Node* drawer) { drawnBy_ = drawer; }

protected:
    Node();
    ~Node() override;

    // Counts a change of this node, for the director and for every node that draws it.
    void noteChange();
    // Stores `value` in `field`, noting a change only when it differs: setters called every frame
    // with the same values keep a still screen still.
    template <typename T> void assign(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        noteChange();
    }

private:
    void detachChild(Node* child, bool cleanUp);

    Node* parent_ = nullptr;
    Node* drawnBy_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool flippedX_ = false;
    bool positionIgnoresAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool keptAsPicture_ = false;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    int tag_ = -1;
    std::string name_;
    std::string accessibleLabel_;
    bool mainAction_ = false;
    LayoutFrame layoutFrame_ = LayoutFrame::None;
    std::uint64_t treeChangeCount_ = changeCount_;

    static inline std::uint64_t changeCount_ = 0;
};

} // namespace engine
