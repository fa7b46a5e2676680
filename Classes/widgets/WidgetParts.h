#pragma once

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <functional>
#include <string>

namespace engine {
class DrawNode;
class Label;
class Node;
class Sprite;
} // namespace engine

// The pieces the round and capsule widgets share.
class WidgetParts {
public:
    static constexpr const char* circleOverlayFrame = "circle_overlay.png";

    // A new shape node (line width 2) holding one solid circle.
    static engine::DrawNode* solidCircle(engine::Vec2 centre, float radius, engine::Color4F colour);
    // The frame "circle_overlay.png" centred on a `size` x `size` widget and stretched to cover it
    // exactly; nothing when the frame is not loaded (the engine logs that).
    static engine::Sprite* circleOverlay(int size);
    // A picture standing for a control: the sprite frame `frame`, found by `name`, read out as `label`,
    // its picture's box what the layout checks measure. Null when the frame is not loaded (the engine
    // logs that).
    static engine::Sprite* icon(const char* frame, const char* name, const char* label);
    // A scene's back arrow ("backIcon", read out as "Back"), its top-left corner at `topLeft`.
    static engine::Sprite* backIcon(engine::Vec2 topLeft);
    // Press feedback of the round buttons: shows the pressed or the normal face and grows `widget` to
    // 1.1 or shrinks it back to 1.0 over 0.1 s with a small overshoot. A running scale is not stopped;
    // the newer one ends last.
    static void showPressed(engine::Node* widget, engine::DrawNode* normalFace, engine::DrawNode* pressedFace,
                            bool pressed);
    // Whether a press at `point` (in the parent's space of `widget`) reaches the small icon or round button
    // `widget`: a finger's circle of 50 design points around it meets the widget's bounding box.
    static bool withinFingerReach(const engine::Node* widget, engine::Vec2 point);
    // A press that `widget` owns: one swallowing touch listener bound to the widget's node, which the
    // dispatcher asks in drawing order and never while the widget or a parent is hidden. A touch that
    // begins where `reaches` says (a point in the widget's parent's space) is claimed and `began` runs;
    // `left` runs when the finger slides off, and `released` when it comes up on the widget; when it comes
    // up off the widget, `left` runs and then `releasedOff` with where (design points on the screen).
    struct Press {
        std::function<bool(engine::Vec2 parentPoint)> reaches;
        std::function<void()> began;
        std::function<void()> left;
        std::function<void()> released;
        std::function<void(engine::Vec2 location)> releasedOff;
    };
    static void takePresses(engine::Node* widget, Press press);
    // The same for a small icon or round button: a press within a finger's reach of it (see
    // withinFingerReach) and not where `leftToOthers` says, released within reach, calls `released`.
    static void takeFingerPresses(engine::Node* widget, std::function<void()> released,
                                  std::function<bool(engine::Vec2 parentPoint)> leftToOthers = nullptr);
    // That finger press, for an owner that adds conditions to it before it is taken.
    static Press fingerPress(engine::Node* widget, std::function<void()> released,
                             std::function<bool(engine::Vec2 parentPoint)> leftToOthers = nullptr);
    // The press of a button drawn over its whole bounding box: `pressedLook` when a finger comes down on
    // it, `normalLook` when the finger slides off or comes up, and `pressed` when it comes up on it.
    static Press buttonPress(engine::Node* widget, std::function<void()> pressedLook,
                             std::function<void()> normalLook, std::function<void()> pressed);
    // The click of a button whose press was released on it.
    static void playButtonSound();
    // A white centred caption and its drop shadow (same text, anchored a little off so that it shows
    // right of and below the caption), both placed at the middle of `parent` and added to it, shadow
    // first. Either is null when the font cannot be used.
    struct Caption {
        engine::Label* shadow = nullptr;
        engine::Label* caption = nullptr;
    };
    static Caption addCaption(engine::Node* parent, const std::string& text, const std::string& fontPath,
                              int fontSize, engine::Color4B shadowColour);

    // Where a caption may grow to with large text inside a widget of `widget` size.
    static engine::Size captionRoom(engine::Size widget);

    static constexpr engine::Vec2 captionAnchor{0.5f, 0.6f};
    static constexpr engine::Vec2 shadowAnchor{0.495f, 0.615f};
};
