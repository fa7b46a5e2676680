/*
 * Makes the shapes, sprites and captions of the round and capsule widgets and handles their
 * presses. fingerPress and buttonPress only fill in a Press; takePresses turns it into a
 * registered listener, so an owner can change the callbacks in between. The callbacks keep a raw
 * pointer to the widget without owning it, so they must not run after it is gone. A Press must
 * have reaches set, while takePresses accepts the other callbacks empty.
 */
#include "widgets/WidgetParts.h"

#include "state/TextSize.h"

#include "state/PressWitness.h"
#include "state/VisibleArea.h"

#include "engine/action/ScaleTo.h"
#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <optional>
#include <utility>

engine::DrawNode* WidgetParts::solidCircle(engine::Vec2 centre, float radius, engine::Color4F colour) {
    engine::DrawNode* circle = engine::DrawNode::create(2.0f);
    if (circle)
        circle->drawSolidCircle(centre, radius, colour);
    return circle;
}

engine::Sprite* WidgetParts::circleOverlay(int size) {
    engine::Sprite* overlay = engine::Sprite::createWithFrame(circleOverlayFrame);
    if (!overlay)
        return nullptr;
    const float half = static_cast<float>(size / 2);
    overlay->setPosition(half, half);
    const engine::Size picture = overlay->contentSize();
    // Width and height scale separately: a 200 x 100 picture on a widget of size 50 gets 0.25 and
    // 0.5 and becomes 50 x 50.
    overlay->setScale(static_cast<float>(size) / picture.width, static_cast<float>(size) / picture.height);
    return overlay;
}

engine::Sprite* WidgetParts::icon(const char* frame, const char* name, const char* label) {
    engine::Sprite* icon = engine::Sprite::createWithFrame(frame);
    if (!icon)
        return nullptr;
    icon->setName(name);
    icon->setAccessibleLabel(label);
    icon->setLayoutFrame(engine::Node::LayoutFrame::Box);
    return icon;
}

engine::Sprite* WidgetParts::backIcon(engine::Vec2 topLeft) {
    engine::Sprite* back = icon("back_icon.png", "backIcon", "Back");
    if (!back)
        return nullptr;
    back->setAnchorPoint({0.0f, 1.0f});
    back->setPosition(topLeft);
    return back;
}

void WidgetParts::showPressed(engine::Node* widget, engine::DrawNode* normalFace,
                              engine::DrawNode* pressedFace, bool pressed) {
    normalFace->setVisible(!pressed);
    pressedFace->setVisible(pressed);
    widget->runAction(engine::ScaleTo::create(0.1f, pressed ? 1.1f : 1.0f)->eased(engine::Easing::backOut()));
}

bool WidgetParts::withinFingerReach(const engine::Node* widget, engine::Vec2 point) {
    if (!widget->boundingBox().intersectsCircle(point, VisibleArea::getHeight(50)))
        return false;
    // The question has a side effect: a hit is reported as a press, so ask it only about a touch
    // that is a real press.
    PressWitness::pressed(*widget);
    return true;
}

void WidgetParts::takePresses(engine::Node* widget, Press press) {
    auto inParent = [widget](const engine::Touch& touch) -> std::optional<engine::Vec2> {
        // An empty point, as for a widget that has no parent, makes the touch count as a miss
        // below.
        return widget->parent() ? widget->parent()->convertToNodeSpace(touch.location) : std::nullopt;
    };
    auto reaches = [inParent, press](const engine::Touch& touch) {
        const std::optional<engine::Vec2> point = inParent(touch);
        return point && press.reaches(*point);
    };
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [reaches, press](const engine::Touch& touch) {
        // Refusing the touch here leaves it unclaimed, so the listener does not swallow it and
        // others can still be asked.
        if (!reaches(touch))
            return false;
        if (press.began)
            press.began();
        return true;
    };
    listener->onTouchMoved = [reaches, press](const engine::Touch& touch) {
        // Runs on each move outside the widget, not just the first, so left must bear being
        // repeated. Sliding back on does not run began again.
        if (!reaches(touch) && press.left)
            press.left();
    };
    listener->onTouchEnded = [reaches, press](const engine::Touch& touch) {
        // Only the place where the finger comes up decides. Sliding off, back on and then letting
        // go runs began, left and released.
        if (reaches(touch)) {
            if (press.released)
                press.released();
            return;
        }
        if (press.left)
            press.left();
        if (press.releasedOff)
            press.releasedOff(touch.location);
    };
    // A cancelled touch puts the look back through left but runs neither released nor releasedOff,
    // so it triggers no action.
    listener->onTouchCancelled = [press](const engine::Touch&) {
        if (press.left)
            press.left();
    };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, widget);
}

void WidgetParts::takeFingerPresses(engine::Node* widget, std::function<void()> released,
                                    std::function<bool(engine::Vec2 parentPoint)> leftToOthers) {
    takePresses(widget, fingerPress(widget, std::move(released), std::move(leftToOthers)));
}

WidgetParts::Press WidgetParts::fingerPress(engine::Node* widget, std::function<void()> released,
                                            std::function<bool(engine::Vec2 parentPoint)> leftToOthers) {
    Press press;
    press.reaches = [widget, leftToOthers](engine::Vec2 point) {
        // The same test serves the start, the moves and the release, so a finger that comes up in
        // an area left to others does not call released.
        return widget->boundingBox().intersectsCircle(point, VisibleArea::getHeight(50)) &&
               !(leftToOthers && leftToOthers(point));
    };
    press.began = [widget] { PressWitness::pressed(*widget); };
    press.released = std::move(released);
    return press;
}

WidgetParts::Press WidgetParts::buttonPress(engine::Node* widget, std::function<void()> pressedLook,
                                            std::function<void()> normalLook, std::function<void()> pressed) {
    Press press;
    press.reaches = [widget](engine::Vec2 point) { return widget->boundingBox().containsPoint(point); };
    press.began = std::move(pressedLook);
    // Copied, not moved, because the released callback below needs it too.
    press.left = normalLook;
    // The look is restored before the action, so nothing here touches the widget after the action
    // has run. Both functions are called without a check and must be set.
    press.released = [normalLook, pressed = std::move(pressed)] {
        normalLook();
        pressed();
    };
    return press;
}

void WidgetParts::playButtonSound() {
    engine::SoundEffects::instance().play("sound/button_touch.wav");
}

// A 300 x 100 capsule leaves 240 x 75 for its text, a 100 x 100 circle 70 x 70.
engine::Size WidgetParts::captionRoom(engine::Size widget) {
    // A capsule keeps text clear of its round ends; a circle of its rim.
    if (widget.width > widget.height)
        return {widget.width - widget.height * 0.6f, widget.height * 0.75f};
    return {widget.width * 0.7f, widget.height * 0.7f};
}

WidgetParts::Caption WidgetParts::addCaption(engine::Node* parent, const std::string& text,
                                             const std::string& fontPath, int fontSize,
                                             engine::Color4B shadowColour) {
    const engine::Size size = parent->boundingBox().size;
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    Caption result;
    const auto makeLabel = [&](engine::Vec2 anchor, engine::Color4B colour) {
        engine::Label* label = engine::Label::create(text, fontPath, static_cast<float>(fontSize),
                                                     engine::Size(), engine::HorizontalAlignment::Center);
        if (label) {
            label->setAnchorPoint(anchor);
            label->setTextColor(colour);
            label->setPosition(centre);
            parent->addChild(label);
        }
        return label;
    };
    // Both labels share one position, so the anchors alone make the offset: a text 200 wide and 40
    // high has its shadow 1 to the right and 0.6 lower. Adding the shadow first keeps it under the
    // caption.
    result.shadow = makeLabel(shadowAnchor, shadowColour);
    result.caption = makeLabel(captionAnchor, engine::Color4B::white());
    // Only the caption is fitted to the room; the shadow then copies its font size, or the two
    // texts would no longer match.
    if (result.caption && result.shadow && TextSize::enlarge(result.caption, captionRoom(size)))
        result.shadow->setFontSize(result.caption->fontSize());
    return result;
}
