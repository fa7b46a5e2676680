#include "scenes/HomeScene.h"

#include "bridge/Bridge.h"
#include "panels/ResumeCustomGamePanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StorePanel.h"
#include "scenes/CustomGameScene.h"
#include "scenes/GameScene.h"
#include "scenes/LevelEndScene.h"
#include "state/Constants.h"
#include "state/Fonts.h"
#include "state/Palette.h"
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"
#include "widgets/WidgetParts.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/Easing.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Color4F;
using engine::Director;
using engine::Easing;
using engine::Size;
using engine::Transition;
using engine::Vec2;

namespace {

// The corner icons wait this far outside the screen (design points, not converted) until they slide in.
constexpr float iconHideOffset = 200.0f;

// Where each stat circle comes to rest (design points, converted) and how far it bobs about it.
constexpr float levelCircleRestY = 600.0f;
constexpr float hintCircleRestY = 590.0f;
constexpr float xpCircleRestY = 540.0f;
constexpr float levelCircleBob = 5.0f;
constexpr float hintCircleBob = 8.0f;
constexpr float xpCircleBob = 6.0f;

StatCircleButton* makeStatCircle(float size, Color4F colour, Color4F pressedColour, const std::string& title,
                                 int value, Vec2 position) {
    StatCircleButton* circle = StatCircleButton::create(static_cast<int>(size), colour, pressedColour);
    circle->setPosition(position);
    circle->setTitle(title);
    circle->setValue(std::to_string(value));
    circle->setScale(0.0f);
    return circle;
}

// Grows the circle at `start` after `delay`, lifts it to `place` and then lets it bob by `amplitude`.
void riseAndBob(StatCircleButton* circle, Vec2 start, Vec2 place, float delay, float amplitude) {
    circle->setPosition(start);
    circle->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::ScaleTo::create(0.5f, 1.0f)->eased(Easing::backOut()),
         engine::MoveTo::create(1.5f, place)->eased(Easing::backOut()),
         engine::Callback::create([circle, amplitude] {
             const Vec2 rest = circle->position();
             circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                 {engine::MoveTo::create(1.0f, Vec2(rest.x, rest.y - amplitude))->eased(Easing::in(1.0f)),
                  engine::MoveTo::create(1.0f, Vec2(rest.x, rest.y + amplitude))->eased(Easing::in(1.0f))})));
         })}));
}

void slideInIcon(engine::Sprite* icon, float shift) {
    const Vec2 rest(icon->position().x + shift, icon->position().y);
    icon->runAction(engine::Sequence::create({engine::Delay::create(1.0f),
                                              engine::ScaleTo::create(0.1f, 1.0f)->eased(Easing::in(0.1f)),
                                              engine::MoveTo::create(0.2f, rest)->eased(Easing::backOut())}));
}

} // namespace

engine::Scene* HomeScene::createScene() {
    return sceneWith(create());
}

HomeScene* HomeScene::create() {
    return engine::initOrRelease(new HomeScene(), &HomeScene::init);
}

bool HomeScene::init() {
    // Transparent: the background picture is all the hub shows behind its widgets.
    if (!initFullScreen(engine::Color4B{0, 0, 0, 0}))
        return false;
    const float width = contentSize().width;
    const float height = contentSize().height;
    Constants* constants = Constants::getInstance();

    titleSprite = engine::Sprite::createWithFrame("game_title.png");
    storeIcon = engine::Sprite::createWithFrame("store_icon.png");
    settingsIcon = engine::Sprite::createWithFrame("settings_icon.png");
    if (!titleSprite || !storeIcon || !settingsIcon)
        return false;

    titleSprite->setName("titleSprite");
    titleSprite->setAnchorPoint({0.5f, 1.0f});
    titleSprite->setLayoutFrame(engine::Node::LayoutFrame::Box);
    titleSprite->setPosition(width / 2, height - VisibleArea::getHeight(60));
    addChild(titleSprite);

    playLevelButton =
        RoundRectButton::create(Size(VisibleArea::getWidth(444), VisibleArea::getHeight(111)),
                                Palette::fill(Palette::green), Palette::fill(Palette::green, 0.9f));
    playLevelButton->setAsTextButton("PLAY LEVEL", 42, Fonts::bold);
    playLevelButton->enableGlossy();
    playLevelButton->setAnchorPoint({0.5f, 0.5f});
    playLevelButton->setPosition(width / 2,
                                 static_cast<float>(static_cast<double>(VisibleArea::getHeight(266)) +
                                                    VisibleArea::getHeight(111) / 2.0));
    playLevelButton->setScale(0.0f);
    playLevelButton->setName("playLevelButton");
    addChild(playLevelButton);

    customBoardButton =
        RoundRectButton::create(Size(VisibleArea::getWidth(400), VisibleArea::getHeight(100)),
                                Palette::fill(Palette::purple), Palette::fill(Palette::purple, 0.9f));
    customBoardButton->enableGlossy();
    customBoardButton->setAsTextButton("CUSTOM BOARD", 32, Fonts::bold);
    customBoardButton->setAnchorPoint({0.5f, 0.5f});
    customBoardButton->setPosition(width / 2, VisibleArea::getHeight(148) + VisibleArea::getHeight(50));
    customBoardButton->setScale(0.0f);
    customBoardButton->setName("customBoardButton");
    addChild(customBoardButton);

    const Size storeSize = storeIcon->contentSize();
    storeIcon->setAnchorPoint({0.5f, 0.5f});
    storeIcon->setPosition(VisibleArea::getWidth(20) + storeSize.width / 2,
                           VisibleArea::getHeight(20) + storeSize.height / 2);
    storeIcon->setScale(0.0f);
    storeIcon->setPosition(storeIcon->position().x - iconHideOffset, storeIcon->position().y);
    storeIcon->setName("storeIcon");
    storeIcon->setLayoutFrame(engine::Node::LayoutFrame::Box);
    addChild(storeIcon);

    const Size settingsSize = settingsIcon->contentSize();
    settingsIcon->setAnchorPoint({0.5f, 0.5f});
    settingsIcon->setPosition(width - VisibleArea::getWidth(20) - settingsSize.width / 2,
                              VisibleArea::getHeight(20) + settingsSize.height / 2);
    settingsIcon->setScale(0.0f);
    settingsIcon->setPosition(settingsIcon->position().x + iconHideOffset, settingsIcon->position().y);
    settingsIcon->setName("settingsIcon");
    settingsIcon->setLayoutFrame(engine::Node::LayoutFrame::Box);
    addChild(settingsIcon);

    levelCircle =
        makeStatCircle(VisibleArea::getWidth(180), Color4F{0.14901961f, 0.7882353f, 0.14901961f, 0.8f},
                       Color4F{0.14901961f, 0.7882353f, 0.14901961f, 0.9f}, "LEVEL",
                       constants->currentLevelIndex.asInt() + 1,
                       Vec2(VisibleArea::getWidth(-200), VisibleArea::getHeight(500)));
    levelCircle->setName("levelCircle");
    addChild(levelCircle);
    hintCircle =
        makeStatCircle(VisibleArea::getWidth(190), Palette::fill(Palette::hintAmber, 0.8f),
                       Palette::fill(Palette::hintAmber, 0.9f), "HINT", constants->currentHintCount.asInt(),
                       Vec2(VisibleArea::getWidth(840), VisibleArea::getHeight(490)));
    hintCircle->setName("hintCircle");
    addChild(hintCircle);
    xpCircle = makeStatCircle(VisibleArea::getWidth(200), Palette::fill(Palette::xpPurple, 0.8f),
                              Palette::fill(Palette::xpPurple, 0.9f), "XP", constants->currentXpCount.asInt(),
                              Vec2(VisibleArea::getWidth(-220), VisibleArea::getHeight(500)));
    xpCircle->setName("xpCircle");
    addChild(xpCircle);
    fitTitleAboveCircles();

    settingsPanel = SettingsPanel::create();
    storePanel = StorePanel::create();
    resumeCustomGamePanel = ResumeCustomGamePanel::create();
    if (!settingsPanel || !storePanel || !resumeCustomGamePanel)
        return false;
    settingsPanel->setName("settingsPanel");
    addChild(settingsPanel);
    storePanel->setName("storePanel");
    addChild(storePanel);
    resumeCustomGamePanel->setName("resumeCustomGamePanel");
    addChild(resumeCustomGamePanel);
    return true;
}

void HomeScene::fitTitleAboveCircles() {
    // The screen rule for the title picture: it keeps its size where the visible area has room for it,
    // and shrinks (never grows) where the stat circles, at the top of their bob, would reach into its
    // bottom row of tiles: on 2:3 and wider screens the room under the title is only 200 points.
    const float circlesTop = std::max(
        {VisibleArea::getHeight(levelCircleRestY) + levelCircle->contentSize().height / 2 + levelCircleBob,
         VisibleArea::getHeight(hintCircleRestY) + hintCircle->contentSize().height / 2 + hintCircleBob,
         VisibleArea::getHeight(xpCircleRestY) + xpCircle->contentSize().height / 2 + xpCircleBob});
    const float room = titleSprite->position().y - circlesTop;
    const float titleHeight = titleSprite->contentSize().height;
    if (titleHeight > room && room > 0.0f)
        titleSprite->setScale(room / titleHeight);
}

void HomeScene::onEnter() {
    FullScreenLayer::onEnter();
    // Whatever the scene before left the gate in, the hub takes touches.
    Constants::getInstance()->inputEnabled = true;
    onEnterAnimiation();
}

void HomeScene::onEnterAnimiation() {
    playLevelButton->runAction(engine::Sequence::create(
        {engine::Delay::create(0.2f), engine::ScaleTo::create(0.3f, 1.0f)->eased(Easing::backOut())}));
    customBoardButton->runAction(engine::Sequence::create(
        {engine::Delay::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f)->eased(Easing::backOut())}));
    riseAndBob(levelCircle, Vec2(VisibleArea::getWidth(175), VisibleArea::getHeight(550)),
               Vec2(VisibleArea::getWidth(175), VisibleArea::getHeight(levelCircleRestY)), 0.3f,
               levelCircleBob);
    riseAndBob(hintCircle, Vec2(VisibleArea::getWidth(460), VisibleArea::getHeight(540)),
               Vec2(VisibleArea::getWidth(460), VisibleArea::getHeight(hintCircleRestY)), 0.5f,
               hintCircleBob);
    riseAndBob(xpCircle, Vec2(VisibleArea::getWidth(320), VisibleArea::getHeight(490)),
               Vec2(VisibleArea::getWidth(320), VisibleArea::getHeight(xpCircleRestY)), 0.7f, xpCircleBob);
    slideInIcon(storeIcon, iconHideOffset);
    slideInIcon(settingsIcon, -iconHideOffset);
}

void HomeScene::updateHint() {
    hintCircle->setValue(std::to_string(Constants::getInstance()->currentHintCount.asInt()));
}

bool HomeScene::onTouchBegan(const engine::Touch& touch) {
    if (!Constants::getInstance()->inputEnabled)
        return false;
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return false;
    const Vec2 location = *converted;
    if (playLevelButton->boundingBox().containsPoint(location)) {
        playLevelButton->touchBegan();
        return true;
    }
    if (customBoardButton->boundingBox().containsPoint(location)) {
        customBoardButton->touchBegan();
        return true;
    }
    return WidgetParts::withinFingerReach(settingsIcon, location) ||
           WidgetParts::withinFingerReach(storeIcon, location);
}

void HomeScene::onTouchMoved(const engine::Touch& touch) {
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return;
    const Vec2 location = *converted;
    for (RoundRectButton* button : {playLevelButton, customBoardButton}) {
        if (!button->boundingBox().containsPoint(location))
            button->touchEnded();
    }
}

void HomeScene::onTouchEnded(const engine::Touch& touch) {
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return;
    const Vec2 location = *converted;
    Constants* constants = Constants::getInstance();
    if (playLevelButton->boundingBox().containsPoint(location)) {
        WidgetParts::playButtonSound();
        playLevelButton->touchEnded();
        engine::Scene* next = nullptr;
        if (constants->currentLevelIndex.asInt() < constants->levelCount) {
            Bridge::logEvent("Home Play Level");
            constants->gameMode = 0;
            next = GameScene::createScene();
        } else {
            next = LevelEndScene::createScene();
        }
        slideInScene(next, Transition::From::Right);
    } else if (customBoardButton->boundingBox().containsPoint(location)) {
        WidgetParts::playButtonSound();
        customBoardButton->touchEnded();
        if (!askBeforeCustomBoard()) {
            Bridge::logEvent("Home Play Custom");
            openCustomBoardSetup();
        }
    } else if (WidgetParts::withinFingerReach(settingsIcon, location)) {
        openSettings();
    } else if (WidgetParts::withinFingerReach(storeIcon, location)) {
        openStore();
    }
}

void HomeScene::playSavedCustomBoard() {
    Constants::getInstance()->gameMode = 1;
    slideInScene(GameScene::createScene(), Transition::From::Right);
}

void HomeScene::openSettings() {
    settingsPanel->open();
}

void HomeScene::openStore() {
    storePanel->open();
}

void HomeScene::openResumeCustomGame() {
    resumeCustomGamePanel->open();
}

void HomeScene::openCustomBoardSetup() {
    slideInScene(CustomGameScene::createScene(), Transition::From::Right);
}
