/*
 * Builds a modal frame of a dim layer, a centred panel and a close button, then runs its opening,
 * touches and closing. initFrame makes the nodes, addPanelButton fills the panel and finishFrame
 * hides the result until openFrame. The touch listener lives from openFrame to finishClosing or
 * onExit, so a set touchListener means open or still closing, and the closing flag tells these two
 * apart.
 */
#include "PopupPanel.h"

#include "AspectR.h"
#include "Bridge.h"
#include "CircleButton.h"
#include "Constants.h"
#include "RoundRectButton.h"

#include "engine/action/Callback.h"
#include "engine/action/Easing.h"
#include "engine/action/FadeTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int frameTouchPriority = 29;
constexpr std::uint8_t dimOpacity = 150;
const Color4F closeButtonColour{1.0f, 0.17254902f, 0.17254902f, 1.0f};

} // namespace

// On false the child nodes do not exist, and the other methods use them without a null check, so
// setup must stop there.
bool PopupPanel::initFrame(Size panelSize) {
    const Size visible = Director::instance().visibleSize();
    if (!initWithColor(Color4B{0, 0, 0, 0}, visible.width, visible.height))
        return false;
    setContentSize(visible);

    dimLayer = engine::ColorLayer::create(Color4B{0, 0, 0, dimOpacity}, visible.width, visible.height);
    dimLayer->setName("dimLayer");
    dimLayer->setAnchorPoint({0.5f, 0.5f});
    dimLayer->setPosition(0.0f, 0.0f);
    dimLayer->setOpacity(0);
    addChild(dimLayer);

    const float width = panelSize.width;
    const float height = panelSize.height;
    panel = engine::ColorLayer::create(Color4B::white(), width, height);
    panel->setName("panel");
    // Half the leftover space goes on each side: a visible width of 720 and a panel of 600 give x
    // = 60.
    panel->setPosition(static_cast<float>(visible.width / 2.0 - width / 2.0),
                       visible.height / 2 - height / 2);
    panel->setAnchorPoint({0.5f, 0.5f});
    addChild(panel);

    const std::string picture = "res/" + Constants::getInstance()->resourceFolder + "/dialog_bg.png";
    if (engine::Sprite* background = engine::Sprite::create(picture)) {
        const Size pictureSize = background->contentSize();
        // The axes scale separately and leave a margin: if AspectR::getWidth(15) is 15, a 615 wide
        // panel and a 500 wide picture give 600 / 500 = 1.2.
        background->setScale((width - AspectR::getWidth(15)) / pictureSize.width,
                             (height - AspectR::getHeight(15)) / pictureSize.height);
        background->setPosition(width / 2, height / 2);
        background->setAnchorPoint({0.5f, 0.5f});
        panel->addChild(background);
    }

    closeButton = CircleButton::create(60, closeButtonColour, closeButtonColour);
    closeButton->setName("closeButton");
    closeButton->setAsSingleText("X", "fonts/GothamBold.ttf", 30, Color4B::white());
    closeButton->setAnchorPoint({0.6f, 0.6f});
    closeButton->setPosition(width, height);
    panel->addChild(closeButton);
    return true;
}

// Leaves the frame hidden and shrunk to nothing, the state from which openFrame scales it up.
// Needs a successful initFrame.
void PopupPanel::finishFrame() {
    setVisible(false);
    panel->setScale(0.0f);
}

// The position is in panel coordinates. The touch handlers find buttons through
// pressableButtons(), not the panel's children, so a new button must be listed there to show
// presses.
RoundRectButton* PopupPanel::addPanelButton(Size size, Color4F colour, Color4F pressedColour,
                                            const std::string& caption, int fontSize,
                                            const std::string& costLine, Vec2 position) {
    RoundRectButton* button = RoundRectButton::create(size, colour, pressedColour);
    button->enableGlossy();
    button->setAsTextButton(caption, fontSize, "fonts/GothamMedium.ttf");
    if (!costLine.empty())
        button->addSubText(costLine);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    panel->addChild(button);
    return button;
}

void PopupPanel::openFrame(const std::string& openEvent) {
    // A close still under way must not hide the panel that is opening again.
    panel->stopAllActions();
    // This also drops the pending finishClosing callback, which is the last step of the dim
    // layer's closing sequence.
    dimLayer->stopAllActions();
    stopListening();
    closing = false;

    setVisible(true);
    panel->runAction(engine::ScaleTo::create(0.3f, 1.0f)->eased(engine::Easing::backOut()));
    dimLayer->runAction(engine::FadeTo::create(0.4f, dimOpacity));
    engine::SoundEffects::instance().play("sound/slider_open.mp3");

    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    // The handlers capture a bare this, so the listener has to be removed before the panel is
    // destroyed; stopListening does that.
    touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    touchListener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    Director::instance().eventDispatcher().addTouchListener(touchListener.get(), frameTouchPriority);

    Bridge::logEvent(openEvent);
}

void PopupPanel::close() {
    // The listener doubles as the open flag, so closing a closed frame, or closing twice, plays
    // and logs nothing.
    if (closing || !touchListener)
        return;
    closing = true;
    panel->runAction(engine::ScaleTo::create(0.2f, 0.0f)->eased(engine::Easing::backIn()));
    // The listener stays registered during the fade; finishClosing removes it once the sequence
    // ends.
    dimLayer->runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.2f, 0), engine::Callback::create([this] { finishClosing(); })}));
    engine::SoundEffects::instance().play("sound/slider_close.mp3");
    Bridge::logEvent(closeEvent());
}

void PopupPanel::finishClosing() {
    stopListening();
    setVisible(false);
    closing = false;
}

void PopupPanel::stopListening() {
    if (!touchListener)
        return;
    Director::instance().eventDispatcher().removeTouchListener(touchListener.get());
    touchListener.reset();
}

void PopupPanel::onExit() {
    // The dispatcher keeps fixed-priority listeners beyond the scene; one must not outlive its panel.
    stopListening();
    engine::ColorLayer::onExit();
}

bool PopupPanel::onTouchBegan(const engine::Touch& touch) {
    if (!Constants::getInstance()->inputEnabled)
        return false;
    if (!dimLayer->boundingBox().containsPoint(convertToNodeSpace(touch.location)))
        return false;
    // Claims the touch during the closing animation, but presses nothing.
    if (closing)
        return true;
    const Vec2 panelPoint = panel->convertToNodeSpace(touch.location);
    for (RoundRectButton* button : pressableButtons()) {
        if (!button->disabled && button->boundingBox().containsPoint(panelPoint))
            button->touchBegan();
    }
    return true;
}

void PopupPanel::onTouchMoved(const engine::Touch& touch) {
    if (closing)
        return;
    const Vec2 panelPoint = panel->convertToNodeSpace(touch.location);
    for (RoundRectButton* button : pressableButtons()) {
        // A finger that slides off a button releases it. Sliding back does not press it again,
        // because touchBegan is called from onTouchBegan alone.
        if (!button->disabled && !button->boundingBox().containsPoint(panelPoint))
            button->touchEnded();
    }
}

void PopupPanel::onTouchEnded(const engine::Touch& touch) {
    if (closing)
        return;
    const Vec2 panelPoint = panel->convertToNodeSpace(touch.location);
    if (onPanelTouchEnded(panelPoint))
        return;
    // The derived panel had the first chance at this touch. Here a circle around the finger is
    // tested, so a near miss of the small button still closes the frame.
    if (closeButton->boundingBox().intersectsCircle(panelPoint, AspectR::getHeight(50)))
        close();
}
