/*
 * Stacks the parts of a round statistic display in the order they are added: normal face, pressed
 * face, overlay, then the two labels. Set-up fails only when the draw node or one of the faces
 * cannot be made; the overlay and the labels may be missing, so the later setters test their
 * pointers first. A touch swaps the two faces and scales the whole node.
 */
#include "widgets/StatCircleButton.h"

#include "state/Fonts.h"
#include "state/PressWitness.h"
#include "widgets/WidgetParts.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

StatCircleButton* StatCircleButton::create(int size, engine::Color4F colour, engine::Color4F pressedColour) {
    return engine::initOrRelease(new StatCircleButton(), &StatCircleButton::initOptions, size, colour,
                                 pressedColour);
}

bool StatCircleButton::initOptions(int size, engine::Color4F colour, engine::Color4F pressedColour) {
    if (!initDrawNode(2.0f))
        return false;
    setAnchorPoint({0.5f, 0.5f});
    setLayoutFrame(LayoutFrame::Circle);
    const float side = static_cast<float>(size);
    setContentSize(engine::Size(side, side));

    // A little inside the square, so the overlay's rim frames the face.
    const engine::Vec2 centre(side / 2.0f, side / 2.0f);
    // For size 210 the radius is 100 inside a half-width of 105.
    const float radius = side / 2.1f;
    normalCircle_ = WidgetParts::solidCircle(centre, radius, colour);
    pressedCircle_ = WidgetParts::solidCircle(centre, radius, pressedColour);
    if (!normalCircle_ || !pressedCircle_)
        return false;
    addChild(normalCircle_);
    pressedCircle_->setVisible(false);
    addChild(pressedCircle_);

    overlay_ = WidgetParts::circleOverlay(size);
    if (overlay_) {
        overlay_->setOpacity(150);
        addChild(overlay_);
    }

    // Both label positions are fractions of this box: with size 200 the value goes to (100, 100)
    // and the title to (100, 50).
    const engine::Size box = boundingBox().size;
    const auto addLine = [this](const char* font, float fontSize, engine::Vec2 position) {
        engine::Label* label = engine::Label::create("", font, fontSize);
        if (label) {
            // The anchor lies above the label's middle, so the text sits a tenth of its height
            // below the given position.
            label->setAnchorPoint({0.5f, 0.6f});
            label->setTextColor(engine::Color4B::white());
            label->setPosition(position);
            addChild(label);
        }
        return label;
    };
    titleLabel_ = addLine(Fonts::book, 25.0f, {box.width / 2.0f, box.height / 4.0f});
    valueLabel_ = addLine(Fonts::medium, 45.0f, {box.width / 2.0f, box.height / 2.0f});
    return true;
}

void StatCircleButton::setTitle(const std::string& text) {
    if (titleLabel_)
        titleLabel_->setString(text);
}

void StatCircleButton::setValue(const std::string& text) {
    if (valueLabel_)
        valueLabel_->setString(text);
}

void StatCircleButton::disableOpacity() {
    if (overlay_)
        overlay_->setOpacity(255);
}

void StatCircleButton::touchBegan() {
    PressWitness::pressed(*this);
    WidgetParts::showPressed(this, normalCircle_, pressedCircle_, true);
}

void StatCircleButton::touchEnded() {
    WidgetParts::showPressed(this, normalCircle_, pressedCircle_, false);
}
