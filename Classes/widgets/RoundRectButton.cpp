/*
 * Draws the button's capsule directly in its own draw node and repaints it whenever the state
 * changes, with the caption, second line and gloss as child nodes on top. Pressing, releasing,
 * disabling and enabling each go through repaint() with the colour for that state. The text
 * methods have an order: setAsTextButton() creates the labels that addSubText(), changeText(),
 * disable() and enable() then adjust, and the last four skip those labels when there are none.
 */
#include "widgets/RoundRectButton.h"

#include "state/Fonts.h"
#include "state/PressWitness.h"
#include "state/TextSize.h"
#include "state/VisibleArea.h"
#include "widgets/WidgetParts.h"

#include "engine/action/ScaleTo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <utility>

namespace {

// The glossy picture is drawn for a button of this size and stretched in proportion.
constexpr float overlayDesignWidth = 444.0f;
constexpr float overlayDesignHeight = 111.0f;

} // namespace

RoundRectButton* RoundRectButton::create(engine::Size size, engine::Color4F colour,
                                         engine::Color4F pressedColour) {
    return engine::initOrRelease(new RoundRectButton(), &RoundRectButton::initOptions, size, colour,
                                 pressedColour);
}

bool RoundRectButton::initOptions(engine::Size size, engine::Color4F colour, engine::Color4F pressedColour) {
    if (!initDrawNode(2.0f))
        return false;
    // Stored before the first drawButton(), which takes all its measures from it.
    buttonSize_ = size;
    setLayoutFrame(LayoutFrame::Capsule);
    colour_ = colour;
    pressedColour_ = pressedColour;
    disabled = false;
    drawButton(colour_);
    return true;
}

void RoundRectButton::drawButton(engine::Color4F fill) {
    setContentSize(buttonSize_);
    // One thick segment with round ends covers exactly (0, 0) to (W, H).
    const float radius = buttonSize_.height / 2.0f;
    // A 400 x 100 button gets a segment from (50, 50) to (350, 50) with radius 50, whose round
    // ends reach x = 0 and x = 400. The width must be at least the height, or the two end points
    // change sides and the shape spills past the content size.
    drawSegment({radius, radius}, {buttonSize_.width - radius, radius}, radius, fill);
}

void RoundRectButton::setPressHandler(std::function<void()> pressed) {
    WidgetParts::takePresses(this, pressWith(std::move(pressed)));
}

WidgetParts::Press RoundRectButton::pressWith(std::function<void()> pressed) {
    // The callbacks point at this button without owning it, so the press must not outlive it.
    // `disabled` is not looked at on the way: the handler is called either way and decides for
    // itself.
    return WidgetParts::buttonPress(
        this, [this] { touchBegan(); }, [this] { touchEnded(); }, std::move(pressed));
}

void RoundRectButton::touchBegan() {
    PressWitness::pressed(*this);
    repaint(pressedColour_);
    // Eased inwards here and outwards on release, both over a tenth of a second; the release
    // scales to a fixed 1.0, so repeated presses do not add up.
    runAction(engine::ScaleTo::create(0.1f, 0.95f)->eased(engine::Easing::backIn()));
}

void RoundRectButton::touchEnded() {
    repaint(colour_);
    runAction(engine::ScaleTo::create(0.1f, 1.0f)->eased(engine::Easing::backOut()));
}

void RoundRectButton::disable() {
    disabled = true;
    repaint(disabledColour);
    if (captionLabel_)
        captionLabel_->setOpacity(200); // dimmed, still readable on the dark fill
}

void RoundRectButton::enable() {
    disabled = false;
    repaint(colour_);
    if (captionLabel_)
        captionLabel_->setOpacity(255);
}

void RoundRectButton::setAsTextButton(const std::string& text, int fontSize, const std::string& fontPath) {
    const WidgetParts::Caption caption =
        WidgetParts::addCaption(this, text, fontPath, fontSize, engine::Color4B{0, 0, 0, 120});
    shadowLabel_ = caption.shadow;
    captionLabel_ = caption.caption;
    setAccessibleLabel(text);
}

void RoundRectButton::addSubText(const std::string& subText) {
    // The lower the anchor within the label, the higher the text stands, which frees the space
    // below for the second line. The shadow's anchor differs by 0.005 across and 0.015 up, which
    // offsets it slightly to the right and down from the caption's.
    if (captionLabel_)
        captionLabel_->setAnchorPoint({0.5f, 0.3f});
    if (shadowLabel_)
        shadowLabel_->setAnchorPoint({0.495f, 0.315f});
    // Bold: at this size a medium line would need more contrast than the button's fill gives white.
    engine::Label* label = engine::Label::create(subText, Fonts::bold, 20.0f);
    if (!label)
        return;
    label->setAnchorPoint({0.5f, 0.0f});
    label->setTextColor(engine::Color4B::white());
    label->setPosition(boundingBox().size.width / 2.0f, VisibleArea::getHeight(10.0f));
    // Appended to the name already there, so this must follow setAsTextButton(), which replaces
    // the name.
    setAccessibleLabel(accessibleLabel() + " " + subText);
    const engine::Size size = boundingBox().size;
    // The room is the straight part between the round ends, and three tenths of the height: 300 x
    // 30 on a 400 x 100 button.
    TextSize::enlarge(label, engine::Size(size.width - size.height, size.height * 0.3f));
    addChild(label);
}

void RoundRectButton::changeText(const std::string& text) {
    if (!captionLabel_)
        return;
    captionLabel_->setString(text);
    setAccessibleLabel(text);
    if (shadowLabel_)
        shadowLabel_->setString(text);
}

void RoundRectButton::enableGlossy() {
    overlay_ = engine::Sprite::createWithFrame("button_overlay.png");
    if (!overlay_)
        return;
    const engine::Size size = boundingBox().size;
    overlay_->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(overlay_);
    // Each axis is scaled on its own, so the picture covers a button of any proportions: at 222 x
    // 111 the factors are 0.5 and 1.
    overlay_->setScale(size.width / overlayDesignWidth, size.height / overlayDesignHeight);
}

void RoundRectButton::repaint(engine::Color4F fill) {
    // drawButton() only adds to the drawing. Without clearing, the old fill would show through the
    // partly transparent disabled colour, and shapes would pile up with each press.
    clear();
    drawButton(fill);
}
