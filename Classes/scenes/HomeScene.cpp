/*
 * Builds and runs the home screen: a title, three wide buttons, two corner icons, three stat
 * circles and the settings, store and resume panels. init() lays everything out with the buttons,
 * icons and circles at scale zero, and onEnter() starts the animations that bring them into view.
 * The circles show numbers read from SaveData. Starting a level, the daily board or a saved custom
 * board records its kind in PlaySession before the game scene is created and slid in, while the
 * corner icons open panels within this scene. remake() builds the scene again from the stored
 * state and reopens the panels that were open.
 */
#include "scenes/HomeScene.h"

#include "bridge/Bridge.h"
#include "content/LevelJSON.h"
#include "panels/ResumeCustomGamePanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StorePanel.h"
#include "scenes/CustomGameScene.h"
#include "scenes/GameScene.h"
#include "scenes/LevelEndScene.h"
#include "state/Fonts.h"
#include "state/Motion.h"
#include "state/Palette.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"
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
// The bobs are plain points, added after the rest height is converted. The animation and
// fitTitleAboveCircles() share these values, so a larger bob also takes room from the title.
constexpr float levelCircleBob = 5.0f;
constexpr float hintCircleBob = 8.0f;
constexpr float xpCircleBob = 6.0f;

// Makes a circle that stays invisible, at scale zero, until riseAndBob() grows it. The size is cut
// to a whole number, so a converted 190.7 becomes 190.
StatCircleButton* makeStatCircle(float size, Color4F colour, Color4F pressedColour, const std::string& title,
                                 int value, Vec2 position) {
    StatCircleButton* circle = StatCircleButton::create(static_cast<int>(size), colour, pressedColour);
    circle->setPosition(position);
    circle->setTitle(title);
    circle->setValue(std::to_string(value));
    circle->setScale(0.0f);
    return circle;
}

// Grows the circle at `start` after `delay`, lifts it to `place` and then lets it bob by `amplitude`
// (with reduced motion it appears in its place and stays still).
void riseAndBob(StatCircleButton* circle, Vec2 start, Vec2 place, float delay, float amplitude) {
    // Replaces the position given in init(), so the circle grows at `start` rather than where it
    // was first placed.
    circle->setPosition(start);
    circle->runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::ScaleTo::create(Motion::slide(0.5f), 1.0f)->eased(Easing::backOut()),
         engine::MoveTo::create(Motion::slide(1.5f), place)->eased(Easing::backOut()),
         engine::Callback::create([circle, amplitude] {
             if (!Motion::showy())
                 return;
             // Read once, after the lift has ended, so both ends of the bob are fixed points and
             // the circle cannot drift however long it repeats. For the level circle at 600 with a
             // bob of 5 the ends are 595 and 605.
             const Vec2 rest = circle->position();
             // A bob of a few pixels a second moves in whole frame pixels: the frames between its
             // steps show nothing new and draw nothing, which keeps a resting home screen cheap.
             const float scale = engine::Director::instance().frameScale();
             // One frame pixel in points: at a frame scale of 2 the step is 0.5. A scale of zero
             // gives a step of 0 instead of a division by zero.
             const float pixel = scale > 0.0f ? 1.0f / scale : 0.0f;
             auto bobTo = [pixel](Vec2 end) {
                 return engine::MoveTo::create(1.0f, end)->inStepsOf(pixel)->eased(Easing::in(1.0f));
             };
             // The first move covers one amplitude, from rest to the low end; after that each
             // one-second move covers two, from end to end.
             circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                 {bobTo(Vec2(rest.x, rest.y - amplitude)), bobTo(Vec2(rest.x, rest.y + amplitude))})));
         })}));
}

// Slides the icon by `shift` from where it stands at the time of the call, so it must still be at
// the hidden position init() gave it. The store icon waits 200 to the left of its place and gets
// +200, the settings icon 200 to the right and gets -200. The icon grows to full size before the
// slide begins, so it arrives at its final size.
void slideInIcon(engine::Sprite* icon, float shift) {
    const Vec2 rest(icon->position().x + shift, icon->position().y);
    icon->runAction(engine::Sequence::create(
        {engine::Delay::create(1.0f), engine::ScaleTo::create(0.1f, 1.0f)->eased(Easing::in(0.1f)),
         engine::MoveTo::create(Motion::slide(0.2f), rest)->eased(Easing::backOut())}));
}

} // namespace

engine::Scene* HomeScene::createScene() {
    return sceneWith(create());
}

HomeScene* HomeScene::create() {
    return engine::initOrRelease(new HomeScene(), &HomeScene::init);
}

// Returns false when the layer, a picture or a panel cannot be made. The press handlers are set
// last, once the panels they open exist.
bool HomeScene::init() {
    // Transparent: the background picture is all the hub shows behind its widgets.
    if (!initFullScreen(engine::Color4B{0, 0, 0, 0}))
        return false;
    const float width = contentSize().width;
    const float height = contentSize().height;
    SaveData* saveData = SaveData::getInstance();

    // The three pictures are made and checked together, before any of them is used or added.
    titleSprite_ = engine::Sprite::createWithFrame("game_title.png");
    storeIcon_ = WidgetParts::icon("store_icon.png", "storeIcon", "Store");
    settingsIcon_ = WidgetParts::icon("settings_icon.png", "settingsIcon", "Settings");
    if (!titleSprite_ || !storeIcon_ || !settingsIcon_)
        return false;

    titleSprite_->setName("titleSprite");
    // Anchored at the middle of its top edge, so its y is the top of the title.
    // fitTitleAboveCircles() measures down from there, and scaling moves only the sides and the
    // bottom edge.
    titleSprite_->setAnchorPoint({0.5f, 1.0f});
    titleSprite_->setLayoutFrame(engine::Node::LayoutFrame::Box);
    titleSprite_->setPosition(width / 2, height - VisibleArea::getHeight(60));
    addChild(titleSprite_);

    playLevelButton_ =
        RoundRectButton::create(Size(VisibleArea::getWidth(444), VisibleArea::getHeight(111)),
                                Palette::fill(Palette::green), Palette::fill(Palette::green, 0.9f));
    playLevelButton_->setAsTextButton("PLAY LEVEL", 42, Fonts::bold);
    playLevelButton_->setMainAction(true);
    playLevelButton_->enableGlossy();
    playLevelButton_->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the centre, so y is the bottom edge plus half the height: 266 + 55.5 = 321.5
    // in design points. The two buttons below are placed the same way, at 148 + 50 and 30 + 40.
    playLevelButton_->setPosition(width / 2,
                                  static_cast<float>(static_cast<double>(VisibleArea::getHeight(266)) +
                                                     VisibleArea::getHeight(111) / 2.0));
    playLevelButton_->setScale(0.0f);
    playLevelButton_->setName("playLevelButton");
    addChild(playLevelButton_);

    customBoardButton_ =
        RoundRectButton::create(Size(VisibleArea::getWidth(400), VisibleArea::getHeight(100)),
                                Palette::fill(Palette::purple), Palette::fill(Palette::purple, 0.9f));
    customBoardButton_->enableGlossy();
    customBoardButton_->setAsTextButton("CUSTOM BOARD", 32, Fonts::bold);
    customBoardButton_->setAnchorPoint({0.5f, 0.5f});
    customBoardButton_->setPosition(width / 2, VisibleArea::getHeight(148) + VisibleArea::getHeight(50));
    customBoardButton_->setScale(0.0f);
    customBoardButton_->setName("customBoardButton");
    addChild(customBoardButton_);

    // The day's board, between the corner icons; only when the daily boards are there to play.
    dailyButton_ = RoundRectButton::create(Size(VisibleArea::getWidth(250), VisibleArea::getHeight(80)),
                                           Palette::fill(Palette::dailyOrange),
                                           Palette::fill(Palette::dailyOrange, 0.9f));
    dailyButton_->enableGlossy();
    dailyButton_->setAsTextButton("DAILY", 32, Fonts::bold);
    dailyButton_->setAnchorPoint({0.5f, 0.5f});
    dailyButton_->setPosition(width / 2, VisibleArea::getHeight(30) + VisibleArea::getHeight(40));
    dailyButton_->setScale(0.0f);
    dailyButton_->setName("dailyButton");
    // Decided once, as the scene is built. The entry animation scales this button either way,
    // which does not make a hidden one visible.
    dailyButton_->setVisible(LevelJSON::dailyBoards()->isLoaded());
    addChild(dailyButton_);

    const Size storeSize = storeIcon_->contentSize();
    storeIcon_->setAnchorPoint({0.5f, 0.5f});
    storeIcon_->setPosition(VisibleArea::getWidth(20) + storeSize.width / 2,
                            VisibleArea::getHeight(20) + storeSize.height / 2);
    storeIcon_->setScale(0.0f);
    // Moves the icon from its resting place to its waiting place. The offset must match the shift
    // passed to slideInIcon(), or the icon would stop short of its place or beyond it.
    storeIcon_->setPosition(storeIcon_->position().x - iconHideOffset, storeIcon_->position().y);
    addChild(storeIcon_);

    const Size settingsSize = settingsIcon_->contentSize();
    settingsIcon_->setAnchorPoint({0.5f, 0.5f});
    settingsIcon_->setPosition(width - VisibleArea::getWidth(20) - settingsSize.width / 2,
                               VisibleArea::getHeight(20) + settingsSize.height / 2);
    settingsIcon_->setScale(0.0f);
    settingsIcon_->setPosition(settingsIcon_->position().x + iconHideOffset, settingsIcon_->position().y);
    addChild(settingsIcon_);

    // The stored index counts from zero, so index 0 is shown as level 1. The positions given to
    // the three circles here hold only until onEnter() starts riseAndBob().
    levelCircle_ =
        makeStatCircle(VisibleArea::getWidth(180), Palette::fill(Palette::green, 0.8f),
                       Palette::fill(Palette::green, 0.9f), "LEVEL", saveData->currentLevelIndex.asInt() + 1,
                       Vec2(VisibleArea::getWidth(-200), VisibleArea::getHeight(500)));
    levelCircle_->setName("levelCircle");
    addChild(levelCircle_);
    hintCircle_ =
        makeStatCircle(VisibleArea::getWidth(190), Palette::fill(Palette::hintAmber, 0.8f),
                       Palette::fill(Palette::hintAmber, 0.9f), "HINT", saveData->currentHintCount.asInt(),
                       Vec2(VisibleArea::getWidth(840), VisibleArea::getHeight(490)));
    hintCircle_->setName("hintCircle");
    addChild(hintCircle_);
    xpCircle_ = makeStatCircle(VisibleArea::getWidth(200), Palette::fill(Palette::xpPurple, 0.8f),
                               Palette::fill(Palette::xpPurple, 0.9f), "XP", saveData->currentXpCount.asInt(),
                               Vec2(VisibleArea::getWidth(-220), VisibleArea::getHeight(500)));
    xpCircle_->setName("xpCircle");
    addChild(xpCircle_);
    // Has to come after the title is placed and all three circles exist, since it reads the
    // position of the one and the sizes of the others.
    fitTitleAboveCircles();

    settingsPanel_ = SettingsPanel::create();
    storePanel_ = StorePanel::create();
    resumeCustomGamePanel_ = ResumeCustomGamePanel::create();
    if (!settingsPanel_ || !storePanel_ || !resumeCustomGamePanel_)
        return false;
    settingsPanel_->setName("settingsPanel");
    // Swaps in a newly built home scene. Unlike remake(), this does not carry over which panels
    // were open.
    settingsPanel_->setTextSizeChangedHandler(
        [] { engine::Director::instance().replaceScene(HomeScene::createScene()); });
    addChild(settingsPanel_);
    storePanel_->setName("storePanel");
    addChild(storePanel_);
    resumeCustomGamePanel_->setName("resumeCustomGamePanel");
    addChild(resumeCustomGamePanel_);

    playLevelButton_->setPressHandler([this] { playLevel(); });
    customBoardButton_->setPressHandler([this] { playCustomBoard(); });
    dailyButton_->setPressHandler([this] { playDaily(); });
    // A finger reaching both a corner icon and a wide button takes the button.
    const auto onAButton = [this](Vec2 point) {
        return playLevelButton_->boundingBox().containsPoint(point) ||
               customBoardButton_->boundingBox().containsPoint(point) ||
               (dailyButton_->isVisible() && dailyButton_->boundingBox().containsPoint(point));
    };
    WidgetParts::takeFingerPresses(
        settingsIcon_, [this] { openSettings(); }, onAButton);
    WidgetParts::takeFingerPresses(
        storeIcon_, [this] { openStore(); }, onAButton);
    return true;
}

void HomeScene::fitTitleAboveCircles() {
    // The screen rule for the title picture: it keeps its size where the visible area has room for it,
    // and shrinks (never grows) where the stat circles, at the top of their bob, would reach into its
    // bottom row of tiles: on 2:3 and wider screens the room under the title is only 200 points.
    const float circlesTop = std::max(
        {VisibleArea::getHeight(levelCircleRestY) + levelCircle_->contentSize().height / 2 + levelCircleBob,
         VisibleArea::getHeight(hintCircleRestY) + hintCircle_->contentSize().height / 2 + hintCircleBob,
         VisibleArea::getHeight(xpCircleRestY) + xpCircle_->contentSize().height / 2 + xpCircleBob});
    const float room = titleSprite_->position().y - circlesTop;
    const float titleHeight = titleSprite_->contentSize().height;
    // A title 250 high with room for 200 is scaled to 0.8. With no room at all the scale is left
    // alone, as the quotient would be zero or negative and would hide or flip the picture.
    if (titleHeight > room && room > 0.0f)
        titleSprite_->setScale(room / titleHeight);
}

// The numbers on the circles come from SaveData again through create(); only the open panels have
// to be carried over by hand. A panel that takes touches counts as open. Returns null if the new
// scene cannot be built. A panel added to this scene needs its own check here to stay open.
engine::Scene* HomeScene::remake() {
    HomeScene* remade = create();
    if (!remade)
        return nullptr;
    if (settingsPanel_->takesTouches())
        remade->settingsPanel_->openAsBefore();
    if (storePanel_->takesTouches())
        remade->storePanel_->openAsBefore();
    if (resumeCustomGamePanel_->takesTouches())
        remade->resumeCustomGamePanel_->openAsBefore();
    return sceneWith(remade);
}

void HomeScene::onEnter() {
    FullScreenLayer::onEnter();
    // Whatever the scene before left the gate in, the hub takes touches.
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
    onEnterAnimiation();
}

// Staggers the entrance: the wide buttons start at 0.2, 0.3 and 0.4 seconds, the circles at 0.3,
// 0.5 and 0.7, and the corner icons at 1.0, after the last button has finished at 0.7.
void HomeScene::onEnterAnimiation() {
    playLevelButton_->runAction(engine::Sequence::create(
        {engine::Delay::create(0.2f), engine::ScaleTo::create(0.3f, 1.0f)->eased(Easing::backOut())}));
    customBoardButton_->runAction(engine::Sequence::create(
        {engine::Delay::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f)->eased(Easing::backOut())}));
    dailyButton_->runAction(engine::Sequence::create(
        {engine::Delay::create(0.4f), engine::ScaleTo::create(0.3f, 1.0f)->eased(Easing::backOut())}));
    // Each circle starts 50 design points below its rest height at the same x, so it rises
    // straight up. The rest heights are the constants the title was fitted against, so the two
    // stay in step.
    riseAndBob(levelCircle_, Vec2(VisibleArea::getWidth(175), VisibleArea::getHeight(550)),
               Vec2(VisibleArea::getWidth(175), VisibleArea::getHeight(levelCircleRestY)), 0.3f,
               levelCircleBob);
    riseAndBob(hintCircle_, Vec2(VisibleArea::getWidth(460), VisibleArea::getHeight(540)),
               Vec2(VisibleArea::getWidth(460), VisibleArea::getHeight(hintCircleRestY)), 0.5f,
               hintCircleBob);
    riseAndBob(xpCircle_, Vec2(VisibleArea::getWidth(320), VisibleArea::getHeight(490)),
               Vec2(VisibleArea::getWidth(320), VisibleArea::getHeight(xpCircleRestY)), 0.7f, xpCircleBob);
    slideInIcon(storeIcon_, iconHideOffset);
    slideInIcon(settingsIcon_, -iconHideOffset);
}

// Reads the stored count afresh, so a caller that changes the count must store it first.
void HomeScene::updateHint() {
    hintCircle_->setValue(std::to_string(SaveData::getInstance()->currentHintCount.asInt()));
}

// Every button and icon of home takes its own presses; the scene's layer claims none.
bool HomeScene::onTouchBegan(const engine::Touch&) {
    return false;
}

void HomeScene::onTouchMoved(const engine::Touch&) {}

void HomeScene::onTouchEnded(const engine::Touch&) {}

// Valid level indexes run from 0 to levelCount - 1; an index of levelCount or more means no level
// is left, and the end scene comes instead, with no event logged and the board source unchanged.
void HomeScene::playLevel() {
    WidgetParts::playButtonSound();
    engine::Scene* next = nullptr;
    if (SaveData::getInstance()->currentLevelIndex.asInt() < SaveData::levelCount) {
        Bridge::logEvent("Home Play Level");
        // GameScene::createScene() takes no argument, so the kind of board goes through the shared
        // session and is set before the scene is created.
        PlaySession::current().source = BoardSource::Level;
        next = GameScene::createScene();
    } else {
        next = LevelEndScene::createScene();
    }
    slideInScene(next, Transition::From::Right);
}

void HomeScene::playDaily() {
    WidgetParts::playButtonSound();
    Bridge::logEvent("Home Play Daily");
    PlaySession::current().source = BoardSource::Daily;
    slideInScene(GameScene::createScene(), Transition::From::Right);
}

// When askBeforeCustomBoard() returns true, nothing more happens here: no event is logged and the
// setup scene stays closed.
void HomeScene::playCustomBoard() {
    WidgetParts::playButtonSound();
    if (!askBeforeCustomBoard()) {
        Bridge::logEvent("Home Play Custom");
        openCustomBoardSetup();
    }
}

// Goes straight to the game scene, past the setup scene that openCustomBoardSetup() leads to.
void HomeScene::playSavedCustomBoard() {
    PlaySession::current().source = BoardSource::Custom;
    slideInScene(GameScene::createScene(), Transition::From::Right);
}

void HomeScene::openSettings() {
    settingsPanel_->open();
}

void HomeScene::openStore() {
    storePanel_->open();
}

void HomeScene::openResumeCustomGame() {
    resumeCustomGamePanel_->open();
}

// Leaves the board source in PlaySession as it is, unlike the methods that open the game scene
// directly.
void HomeScene::openCustomBoardSetup() {
    slideInScene(CustomGameScene::createScene(), Transition::From::Right);
}
