#include "scenes/LevelEndScene.h"

#include "bridge/Bridge.h"
#include "panels/ResumeCustomGamePanel.h"
#include "panels/StorePanel.h"
#include "scenes/CustomGameScene.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "state/Constants.h"
#include "state/Fonts.h"
#include "state/GameSettings.h"
#include "state/Palette.h"
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"
#include "widgets/WidgetParts.h"

#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/StoreBatch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>

using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Size;
using engine::Transition;
using engine::Vec2;

namespace {

// A wide button with its caption under the gloss.
RoundRectButton* makeButton(Color4F colour, Color4F pressedColour, const std::string& caption,
                            Vec2 position) {
    RoundRectButton* button = RoundRectButton::create(
        Size(VisibleArea::getWidth(480), VisibleArea::getHeight(120)), colour, pressedColour);
    button->setAsTextButton(caption, 40, Fonts::medium);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    button->enableGlossy();
    return button;
}

} // namespace

engine::Scene* LevelEndScene::createScene() {
    return sceneWith(create());
}

LevelEndScene* LevelEndScene::create() {
    return engine::initOrRelease(new LevelEndScene(), &LevelEndScene::init);
}

bool LevelEndScene::init() {
    if (!initFullScreen(backdropColour))
        return false;
    const float width = contentSize().width;
    const float height = contentSize().height;

    backIcon = engine::Sprite::createWithFrame("back_icon.png");
    if (!backIcon)
        return false;
    backIcon->setLayoutFrame(engine::Node::LayoutFrame::Box);

    const Size iconSize = backIcon->contentSize();
    backIcon->setPosition(VisibleArea::getWidth(20) + iconSize.width / 2,
                          height - VisibleArea::getHeight(10) - iconSize.height / 2);
    backIcon->setName("backIcon");
    addChild(backIcon);

    engine::Label* title = engine::Label::create("CONGRATULATIONS", Fonts::medium, 48);
    if (!title)
        return false;
    title->setAnchorPoint({0.5f, 1.0f});
    title->setTextColor(Palette::headingPink);
    title->setPosition(width / 2, height - VisibleArea::getHeight(128));
    addChild(title);

    engine::Label* message = engine::Label::create("You have beat all levels.", Fonts::medium, 35, Size(),
                                                   engine::HorizontalAlignment::Center);
    if (!message)
        return false;
    message->setAnchorPoint({0.5f, 1.0f});
    message->setTextColor(Color4B::white());
    message->setPosition(width / 2, height - VisibleArea::getHeight(310));
    addChild(message);

    resetLevelButton =
        makeButton(Palette::fill(Palette::green), Color4F{0.007843138f, 0.5019608f, 0.13725491f, 1.0f},
                   "RESET LEVEL", Vec2(width / 2, height - VisibleArea::getHeight(500)));
    resetLevelButton->setName("resetLevelButton");
    addChild(resetLevelButton);
    rateUsButton =
        makeButton(Palette::fill(Palette::facebookBlue), Color4F{0.16078432f, 0.2627451f, 0.48235294f, 1.0f},
                   "RATE US", Vec2(width / 2, resetLevelButton->position().y - VisibleArea::getHeight(140)));
    rateUsButton->setName("rateUsButton");
    addChild(rateUsButton);
    customBoardButton =
        makeButton(Palette::fill(Palette::purple), Color4F{0.5019608f, 0.003921569f, 0.35686275f, 1.0f},
                   "CUSTOM BOARD", Vec2(width / 2, rateUsButton->position().y - VisibleArea::getHeight(140)));
    customBoardButton->setName("customBoardButton");
    addChild(customBoardButton);

    storePanel = StorePanel::create();
    resumeCustomGamePanel = ResumeCustomGamePanel::create();
    if (!storePanel || !resumeCustomGamePanel)
        return false;
    storePanel->setName("storePanel");
    addChild(storePanel);
    resumeCustomGamePanel->setName("resumeCustomGamePanel");
    addChild(resumeCustomGamePanel);
    return true;
}

void LevelEndScene::onEnter() {
    FullScreenLayer::onEnter();
    // The game scene closes the gate after the last word; this scene takes touches at once.
    Constants::getInstance()->inputEnabled = true;
}

bool LevelEndScene::onTouchBegan(const engine::Touch& touch) {
    if (!Constants::getInstance()->inputEnabled)
        return false;
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return false;
    const Vec2 location = *converted;
    for (RoundRectButton* button : {resetLevelButton, rateUsButton, customBoardButton}) {
        if (button->boundingBox().containsPoint(location)) {
            button->touchBegan();
            return true;
        }
    }
    return WidgetParts::withinFingerReach(backIcon, location);
}

void LevelEndScene::onTouchMoved(const engine::Touch& touch) {
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return;
    const Vec2 location = *converted;
    for (RoundRectButton* button : {resetLevelButton, rateUsButton, customBoardButton}) {
        if (!button->boundingBox().containsPoint(location))
            button->touchEnded();
    }
}

void LevelEndScene::onTouchEnded(const engine::Touch& touch) {
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return;
    const Vec2 location = *converted;
    if (resetLevelButton->boundingBox().containsPoint(location)) {
        resetLevelButton->touchEnded();
        Constants* constants = Constants::getInstance();
        {
            engine::StoreBatch batch;
            constants->savedLevelGame.setEmpty();
            constants->currentLevelIndex.asInt(0);
        }
        constants->gameMode = 0;
        slideInScene(GameScene::createScene(), Transition::From::Right);
    } else if (rateUsButton->boundingBox().containsPoint(location)) {
        rateUsButton->touchEnded();
        Bridge::openUrl(GameSettings::getInstance()->storePageUrl);
    } else if (customBoardButton->boundingBox().containsPoint(location)) {
        customBoardButton->touchEnded();
        if (!askBeforeCustomBoard())
            openCustomBoardSetup();
    } else if (WidgetParts::withinFingerReach(backIcon, location)) {
        goHome();
    }
}

void LevelEndScene::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Back)
        goHome();
}

void LevelEndScene::goHome() {
    engine::SoundEffects::instance().play("sound/back.mp3");
    slideInScene(HomeScene::createScene(), Transition::From::Left);
}

void LevelEndScene::openResumeCustomGame() {
    resumeCustomGamePanel->open();
}

void LevelEndScene::playSavedCustomBoard() {
    Constants::getInstance()->gameMode = 1;
    slideInScene(GameScene::createScene(), Transition::From::Right);
}

void LevelEndScene::openStore() {
    storePanel->open();
}

void LevelEndScene::openCustomBoardSetup() {
    slideInScene(CustomGameScene::createScene(), Transition::From::Right);
}
