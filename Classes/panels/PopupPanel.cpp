#include "panels/PopupPanel.h"

#include "state/Fonts.h"
#include "state/Motion.h"
#include "state/Palette.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"
#include "state/VisibleArea.h"
#include "widgets/CircleButton.h"
#include "widgets/RoundRectButton.h"
#include "widgets/WidgetParts.h"

#include "engine/action/Easing.h"
#include "engine/action/ScaleTo.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

#include <utility>

using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Size;
using engine::Vec2;

namespace {

constexpr std::uint8_t dimOpacity = 150;
// The panel's corners: the dialog picture, inset 7.5 points, has corners of 18 points, so the white rim
// around it is as wide at the corners as along the sides.
constexpr float panelCornerRadius = 26.0f;

} // namespace

bool PopupPanel::initFrame(Size panelSize) {
    const Size visible = Director::instance().visibleSize();
    if (!initWithColor(Color4B{0, 0, 0, 0}, visible.width, visible.height))
        return false;
    setContentSize(visible);

    dimLayer_ = engine::ColorLayer::create(Color4B{0, 0, 0, dimOpacity}, visible.width, visible.height);
    dimLayer_->setName("dimLayer");
    dimLayer_->setAnchorPoint({0.5f, 0.5f});
    dimLayer_->setPosition(0.0f, 0.0f);
    dimLayer_->setOpacity(0);
    addChild(dimLayer_);

    const float width = panelSize.width;
    const float height = panelSize.height;
    // The layer itself stays clear: it places, scales and hit-tests the panel, while the white rim with
    // round corners (the buttons' capsule shape) is drawn by the frame below.
    panel_ = engine::ColorLayer::create(Color4B{255, 255, 255, 0}, width, height);
    panel_->setName("panel");
    panel_->setLayoutFrame(engine::Node::LayoutFrame::Box);
    panel_->setPosition(static_cast<float>(visible.width / 2.0 - width / 2.0),
                        visible.height / 2 - height / 2);
    panel_->setAnchorPoint({0.5f, 0.5f});
    addChild(panel_);

    // Four thick round-ended segments along the edges make a rim whose corners are quarter circles of
    // panelCornerRadius; the dialog picture covers its middle.
    engine::DrawNode* rim = engine::DrawNode::create();
    rim->setName("panelRim");
    const Color4F white{1.0f, 1.0f, 1.0f, 1.0f};
    const float r = panelCornerRadius;
    rim->drawSegment({r, r}, {width - r, r}, r, white);
    rim->drawSegment({r, height - r}, {width - r, height - r}, r, white);
    rim->drawSegment({r, r}, {r, height - r}, r, white);
    rim->drawSegment({width - r, r}, {width - r, height - r}, r, white);
    panel_->addChild(rim);

    if (engine::Sprite* background =
            engine::Sprite::create(PlaySession::current().picture("dialog_bg.png"))) {
        const Size pictureSize = background->contentSize();
        background->setScale((width - VisibleArea::getWidth(15)) / pictureSize.width,
                             (height - VisibleArea::getPanelHeight(15)) / pictureSize.height);
        background->setPosition(width / 2, height / 2);
        background->setAnchorPoint({0.5f, 0.5f});
        panel_->addChild(background);
    }

    closeButton_ =
        CircleButton::create(60, Palette::fill(Palette::closeRed), Palette::fill(Palette::closeRed));
    closeButton_->setName("closeButton");
    closeButton_->setAsSingleText("X", Fonts::bold, 30, Color4B::white());
    closeButton_->setAccessibleLabel("Close");
    closeButton_->setAnchorPoint({0.6f, 0.6f});
    closeButton_->setPosition(width, height);
    panel_->addChild(closeButton_);
    // Added before the owner's widgets, so drawn under them and asked after them.
    takePanelPresses(closeButton_, WidgetParts::fingerPress(closeButton_, [this] { close(); }));
    return true;
}

void PopupPanel::finishFrame() {
    setVisible(false);
    panel_->setScale(0.0f);
}

RoundRectButton* PopupPanel::addPanelButton(Size size, Color4F colour, Color4F pressedColour,
                                            const std::string& caption, int fontSize,
                                            const std::string& costLine, Vec2 position) {
    RoundRectButton* button = RoundRectButton::create(size, colour, pressedColour);
    button->enableGlossy();
    button->setAsTextButton(caption, fontSize, Fonts::medium);
    if (!costLine.empty())
        button->addSubText(costLine);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    panel_->addChild(button);
    return button;
}

RoundRectButton* PopupPanel::addMenuButton(int row, Color4F colour, const std::string& caption, int fontSize,
                                           const std::string& costLine) {
    constexpr float rowCentres[] = {300.0f, 190.0f, 80.0f};
    Color4F pressedColour = colour;
    pressedColour.a = 0.9f;
    return addPanelButton(
        Size(VisibleArea::getWidth(400), VisibleArea::getPanelHeight(100)), colour, pressedColour, caption,
        fontSize, costLine,
        Vec2(panel_->contentSize().width / 2, VisibleArea::getPanelHeight(rowCentres[row])));
}

void PopupPanel::openFrame(const std::string& openEvent) {
    // With reduced motion the panel stands at once and only the dimming behind it fades in.
    openPanel(engine::ScaleTo::create(Motion::slide(0.3f), 1.0f)->eased(engine::Easing::backOut()),
              openEvent);
}

void PopupPanel::close() {
    closePanel(engine::ScaleTo::create(Motion::slide(0.2f), 0.0f)->eased(engine::Easing::backIn()),
               closeEvent());
}

bool PopupPanel::onBackPressed() {
    if (engine::Director::instance().eventDispatcher().touchesEnabled())
        close();
    return true;
}

void PopupPanel::takeButtonPresses(RoundRectButton* button, std::function<void()> released) {
    WidgetParts::Press press = button->pressWith(std::move(released));
    press.reaches = [button, reaches = std::move(press.reaches)](Vec2 point) {
        return !button->disabled && reaches(point);
    };
    takePanelPresses(button, std::move(press));
}

bool PopupPanel::onTouchBegan(const engine::Touch& touch) {
    // The panel's widgets, drawn over the layer, have been asked first: the rest is swallowed.
    const std::optional<Vec2> layerPoint = convertToNodeSpace(touch.location);
    return layerPoint && dimLayer_->boundingBox().containsPoint(*layerPoint);
}

void PopupPanel::onTouchMoved(const engine::Touch&) {}

void PopupPanel::onTouchEnded(const engine::Touch&) {}
