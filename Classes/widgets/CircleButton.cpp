/*
 * Builds a round button from two stacked circles, one per state, with the overlay picture above
 * them and the text added last. A press does not redraw anything: touchBegan() and touchEnded()
 * hand both circles to WidgetParts::showPressed() with the state wanted. The same two methods
 * serve both ways of pressing, called by an outside owner or through the press that pressWith()
 * builds and setPressHandler() installs.
 */
#include "widgets/CircleButton.h"

#include "state/Fonts.h"
#include "state/PressWitness.h"
#include "state/TextSize.h"
#include "widgets/WidgetParts.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <utility>

namespace {

constexpr engine::Color4B storeTextColour{100, 20, 0, 255};

} // namespace

CircleButton* CircleButton::create(int size, engine::Color4F colour, engine::Color4F pressedColour) {
    return engine::initOrRelease(new CircleButton(), &CircleButton::initOptions, size, colour, pressedColour);
}

bool CircleButton::initOptions(int size, engine::Color4F colour, engine::Color4F pressedColour) {
    setAnchorPoint({0.5f, 0.5f});
    setLayoutFrame(LayoutFrame::Circle);
    setContentSize(engine::Size(static_cast<float>(size), static_cast<float>(size)));

    // (size - 1) / 2 for both centre and radius: half a point off the exact middle, which the overlay
    // drawn over the face hides.
    const float radius = (static_cast<float>(size) - 1.0f) / 2.0f;
    const engine::Vec2 centre(radius, radius);
    normalCircle_ = WidgetParts::solidCircle(centre, radius, colour);
    pressedCircle_ = WidgetParts::solidCircle(centre, radius, pressedColour);
    // Both faces are required, because the touch methods pass them on without checking; the
    // overlay below is optional, and the button is complete without it.
    if (!normalCircle_ || !pressedCircle_)
        return false;
    addChild(normalCircle_);
    // Hidden until the first press, as it lies exactly over the normal face.
    pressedCircle_->setVisible(false);
    addChild(pressedCircle_);

    if (engine::Sprite* overlay = WidgetParts::circleOverlay(size)) {
        overlay->setOpacity(180);
        addChild(overlay);
    }
    return true;
}

void CircleButton::setPressHandler(std::function<void()> pressed) {
    WidgetParts::takePresses(this, pressWith(std::move(pressed)));
}

WidgetParts::Press CircleButton::pressWith(std::function<void()> pressed) {
    // The callbacks hold a plain pointer to this button, so the press must not be used after the
    // button is gone.
    return WidgetParts::buttonPress(
        this, [this] { touchBegan(); }, [this] { touchEnded(); }, std::move(pressed));
}

void CircleButton::touchBegan() {
    PressWitness::pressed(*this);
    WidgetParts::showPressed(this, normalCircle_, pressedCircle_, true);
}

void CircleButton::touchEnded() {
    WidgetParts::showPressed(this, normalCircle_, pressedCircle_, false);
}

engine::Label* CircleButton::setAsSingleText(const std::string& text, const std::string& fontPath,
                                             int fontSize, engine::Color4B colour) {
    // Set before the label is made, so the button has its spoken name even when the font cannot be
    // read.
    setAccessibleLabel(text);
    engine::Label* label = engine::Label::create(text, fontPath, static_cast<float>(fontSize));
    if (!label)
        return nullptr;
    const engine::Size size = boundingBox().size;
    // An anchor 0.6 up the label's height, put on the button's middle, lowers the text by a tenth
    // of its height from true centre.
    label->setAnchorPoint({0.5f, 0.6f});
    label->setPosition(size.width / 2.0f, size.height / 2.0f);
    label->setTextColor(colour);
    TextSize::enlarge(label, WidgetParts::captionRoom(size));
    addChild(label);
    return label;
}

void CircleButton::setAsStoreText(const std::string& count) {
    setAccessibleLabel("BUY " + count + " HINTS");
    // The height is cut into three equal boxes, each label hung from the top edge of its own. For
    // a 90-point button the boxes are 30 high with tops at 90, 60 and 30. The first line sits at
    // the bottom of its box and the last at the top, which draws both towards the number in the
    // middle.
    const engine::Size size = boundingBox().size;
    const double third = static_cast<double>(size.height) / 3.0;
    const engine::Size box(size.width, static_cast<float>(third));
    struct Line {
        std::string text;
        const char* font;
        float fontSize;
        double top;
        engine::VerticalAlignment alignment;
    };
    const Line lines[] = {
        {"BUY", Fonts::book, 15.0f, size.height, engine::VerticalAlignment::Bottom},
        {count, Fonts::bold, 25.0f, size.height - third, engine::VerticalAlignment::Center},
        {"HINTS", Fonts::book, 20.0f, size.height - 2.0 * third, engine::VerticalAlignment::Top},
    };
    for (const Line& line : lines) {
        engine::Label* label = engine::Label::create(line.text, line.font, line.fontSize, box,
                                                     engine::HorizontalAlignment::Center, line.alignment);
        // A line whose label cannot be made is left out, and the others keep their places.
        if (!label)
            continue;
        label->setAnchorPoint({0.5f, 1.0f});
        label->setPosition(size.width / 2.0f, static_cast<float>(line.top));
        label->setTextColor(storeTextColour);
        // The top and bottom thirds are narrower than the middle one.
        TextSize::enlarge(label, engine::Size(size.width * 0.55f, 0.0f));
        addChild(label);
    }
}
