/*
 * Keeps two stacked circles, one for each state, and shows the state by making just one of them
 * visible. The circles are drawn at set-up and again only when the theme changes, so switching
 * needs no drawing. What is added to a circle, such as the tick or the cross, comes and goes with
 * it, while the overlay and a caption belong to the toggle and stay.
 */
#include "widgets/ToggleOnOff.h"

#include "state/Fonts.h"
#include "state/PressWitness.h"
#include "widgets/WidgetParts.h"

#include "engine/scene/Sprite.h"

ToggleOnOff* ToggleOnOff::create(int size, bool value) {
    return engine::initOrRelease(new ToggleOnOff(), &ToggleOnOff::initOptions, size, value);
}

bool ToggleOnOff::initOptions(int size, bool value) {
    if (!initDrawNode(2.0f))
        return false;
    value_ = value;
    // Kept because setAsImage and drawFace work out the middle from it later.
    size_ = size;
    onColour_ = defaultOnColour;
    offColour_ = defaultOffColour;
    setContentSize(engine::Size(static_cast<float>(size), static_cast<float>(size)));
    setLayoutFrame(LayoutFrame::Circle);

    offCircle_ = engine::DrawNode::create(2.0f);
    onCircle_ = engine::DrawNode::create(2.0f);
    if (!offCircle_ || !onCircle_)
        return false;
    // The circle nodes have no size of their own: at (0, 0) their drawing sits centred in the toggle.
    for (engine::DrawNode* circle : {offCircle_, onCircle_}) {
        circle->setAnchorPoint({0.5f, 0.5f});
        circle->setPosition(0.0f, 0.0f);
        addChild(circle);
    }
    drawFace(offCircle_, offColour_);
    drawFace(onCircle_, onColour_);

    if (engine::Sprite* overlay = WidgetParts::circleOverlay(size))
        addChild(overlay);

    // Comes after both circles exist, since it sets their visibility without a null check.
    setValue(value);
    return true;
}

void ToggleOnOff::setAsImage() {
    const float half = static_cast<float>(size_ / 2);
    if (engine::Sprite* cross = engine::Sprite::createWithFrame("cross_icon.png")) {
        cross->setPosition(half, half);
        cross->setColor(crossTint);
        offCircle_->addChild(cross);
    }
    if (engine::Sprite* tick = engine::Sprite::createWithFrame("tick_icon.png")) {
        tick->setPosition(half, half);
        onCircle_->addChild(tick);
    }
}

void ToggleOnOff::setAsText(const std::string& text, int fontSize) {
    setAccessibleLabel(text);
    WidgetParts::addCaption(this, text, Fonts::bold, fontSize, engine::Color4B{0, 0, 0, 200});
}

void ToggleOnOff::setTheme(engine::Color4F onColour, engine::Color4F offColour) {
    onColour_ = onColour;
    offColour_ = offColour;
    // drawFace adds a shape to what the node holds, so the old circle is cleared first; it would
    // otherwise show through a translucent new colour.
    offCircle_->clear();
    drawFace(offCircle_, offColour_);
    onCircle_->clear();
    drawFace(onCircle_, onColour_);
}

void ToggleOnOff::setValue(bool value) {
    value_ = value;
    onCircle_->setVisible(value);
    offCircle_->setVisible(!value);
}

void ToggleOnOff::toggle() {
    PressWitness::pressed(*this);
    value_ = !value_;
    setValue(value_);
}

void ToggleOnOff::drawFace(engine::DrawNode* circle, engine::Color4F colour) const {
    // Half serves as centre and radius: size 80 gives a circle at (40, 40) with radius 40, which
    // touches the sides of the content square.
    const float half = static_cast<float>(size_) / 2.0f;
    circle->drawSolidCircle({half, half}, half, colour);
}
