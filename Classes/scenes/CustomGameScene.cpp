/*
 * Builds the set-up screen for a custom board, with the toggles themselves holding the player's
 * choice. init() lays out the widgets and calls takePresses() last to connect them. choose() keeps
 * one toggle on in each group, and startGame() reads the toggles into PlaySession before it
 * replaces the scene. isUnlocked() decides both how the play button looks and whether it gets a
 * press handler. Heights are subtracted from the scene's height because y grows upwards.
 */
#include "scenes/CustomGameScene.h"

#include "bridge/Bridge.h"
#include "rules/Economy.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "state/Fonts.h"
#include "state/Motion.h"
#include "state/Palette.h"
#include "state/PlaySession.h"
#include "state/PressWitness.h"
#include "state/SaveData.h"
#include "state/TextSize.h"
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"
#include "widgets/ToggleOnOff.h"
#include "widgets/WidgetParts.h"

#include "engine/action/Easing.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>

using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Size;
using engine::Vec2;

engine::Scene* CustomGameScene::createScene() {
    return sceneWith(create());
}

CustomGameScene* CustomGameScene::create() {
    return engine::initOrRelease(new CustomGameScene(), &CustomGameScene::init);
}

bool CustomGameScene::init() {
    if (!initFullScreen(backdropColour))
        return false;
    const float vw = contentSize().width;
    const float vh = contentSize().height;

    backIcon_ = WidgetParts::backIcon(Vec2(VisibleArea::getWidth(20), vh - VisibleArea::getHeight(25)));
    // takePresses() hangs the way home on this icon, so init() fails without it.
    if (!backIcon_)
        return false;
    addChild(backIcon_);

    // The anchor is the middle of the label's upper edge, so `top` measures from the top of the
    // scene to the text, and larger text grows downwards. False means the label could not be made.
    const auto addHeading = [this, vw, vh](const char* text, float fontSize, Color4B colour, float top) {
        engine::Label* label = engine::Label::create(text, Fonts::medium, fontSize);
        if (!label)
            return false;
        label->setAnchorPoint({0.5f, 1.0f});
        label->setTextColor(colour);
        TextSize::enlarge(label, Size(vw - VisibleArea::getWidth(40), 0.0f));
        label->setPosition(vw / 2, vh - VisibleArea::getHeight(top));
        addChild(label);
        return true;
    };
    if (!addHeading("CUSTOM BOARD", 40, Palette::headingPink, 40) ||
        !addHeading("BOARD TYPE", 30, Color4B::white(), 160))
        return false;
    const float sizeRow = vh - VisibleArea::getHeight(280);
    // One toggle of each group has to start on. choose() does not switch off a toggle that is
    // pressed again, so from here on each group keeps exactly one.
    size4Toggle_ = addToggle("4x4", 30, true, Vec2(vw / 2 - VisibleArea::getWidth(140), sizeRow));
    size5Toggle_ = addToggle("5x5", 30, false, Vec2(vw / 2, sizeRow));
    size6Toggle_ = addToggle("6x6", 30, false, Vec2(vw / 2 + VisibleArea::getWidth(140), sizeRow));
    if (!addHeading("DIFFICULTY", 30, Color4B::white(), 380))
        return false;
    const float difficultyRow = vh - VisibleArea::getHeight(500);
    easyToggle_ = addToggle("EASY", 28, false, Vec2(vw / 2 - VisibleArea::getWidth(70), difficultyRow));
    // startGame() looks only at the EASY toggle; HARD is what remains when that one is off.
    hardToggle_ = addToggle("HARD", 28, true, Vec2(vw / 2 + VisibleArea::getWidth(70), difficultyRow));

    engine::Label* hintLabel =
        engine::Label::create("Solve Hard puzzle\nand earn bonus hints!", Fonts::medium, 38, Size(),
                              engine::HorizontalAlignment::Center);
    if (!hintLabel)
        return false;
    hintLabel->setAnchorPoint({0.5f, 1.0f});
    hintLabel->setTextColor(Color4B{255, 255, 0, 255});
    // The height limit keeps the hint off the button: the text starts 630 down and may take 120,
    // ending at 750, while the button, centred at 820 and 120 high, starts at 760.
    TextSize::enlarge(hintLabel, Size(vw - VisibleArea::getWidth(40), VisibleArea::getHeight(120)));
    hintLabel->setPosition(vw / 2, vh - VisibleArea::getHeight(630));
    addChild(hintLabel);

    playButton_ =
        RoundRectButton::create(Size(VisibleArea::getWidth(480), VisibleArea::getHeight(120)),
                                Palette::fill(Palette::purple), Palette::fill(Palette::purple, 0.9f));
    playButton_->setName("playButton");
    // A first caption only; both branches below replace it.
    playButton_->setAsTextButton("PLAY GAME", 40, Fonts::medium);
    playButton_->enableGlossy();
    playButton_->setAnchorPoint({0.5f, 0.5f});
    playButton_->setPosition(vw / 2, vh - VisibleArea::getHeight(820));
    addChild(playButton_);

    if (isUnlocked()) {
        playButton_->changeText("START GAME");
        // An endless slow pulse between 1.03 and 0.99 of the button's size, left out when Motion
        // does not allow showy movement.
        if (Motion::showy())
            playButton_->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(1.0f, 1.03f)->eased(engine::Easing::in(0.5f)),
                 engine::ScaleTo::create(1.0f, 0.99f)->eased(engine::Easing::out(0.8f))})));
    } else {
        engine::Label* lockLabel = engine::Label::create("Earn 50 XP to unlock!", Fonts::book, 28);
        if (!lockLabel)
            return false;
        lockLabel->setName("lockLabel");
        lockLabel->setAnchorPoint({0.5f, 1.0f});
        lockLabel->setTextColor(Color4B::white());
        TextSize::enlarge(lockLabel, Size(vw - VisibleArea::getWidth(40), 0.0f));
        // The button ends at 880 (820 plus half of 120), so the lock text starts 20 below it.
        lockLabel->setPosition(vw / 2, vh - VisibleArea::getHeight(900));
        addChild(lockLabel);
        playButton_->changeText("LOCKED");
        playButton_->disable();
        Bridge::logEvent("Custom Game Locked");
    }
    // Has to come after the toggles, the button and the icon are made, since it uses all of them.
    takePresses();
    return true;
}

// The centre anchor makes `position` the middle of the toggle, which is what the row positions in
// init() count on. The caption also goes into the node's name, as in "toggle 4x4".
ToggleOnOff* CustomGameScene::addToggle(const char* caption, int fontSize, bool on, Vec2 position) {
    ToggleOnOff* toggle = ToggleOnOff::create(static_cast<int>(VisibleArea::getWidth(120)), on);
    toggle->setName(std::string("toggle ") + caption);
    toggle->setAnchorPoint({0.5f, 0.5f});
    toggle->setAsText(caption, fontSize);
    toggle->setTheme(ToggleOnOff::defaultOnColour, Color4F{0.0f, 0.0f, 0.0f, 0.5f});
    toggle->setPosition(position);
    addChild(toggle);
    return toggle;
}

bool CustomGameScene::isUnlocked() {
    // For whole numbers this means at least the threshold: with 50, a count of 49 is locked and 50
    // is not.
    return SaveData::getInstance()->currentXpCount.asInt() > Economy::customBoardUnlockXp - 1;
}

bool CustomGameScene::onTouchBegan(const engine::Touch&) {
    // The toggles, the buttons and the back icon take their own presses.
    return false;
}

void CustomGameScene::onTouchMoved(const engine::Touch&) {}

void CustomGameScene::onTouchEnded(const engine::Touch&) {}

void CustomGameScene::takePresses() {
    // A locked PLAY takes no press.
    if (isUnlocked())
        playButton_->setPressHandler([this] { startGame(); });
    // The last callback is true for points on the play button while it is unlocked. It asks
    // isUnlocked() at each call instead of keeping today's answer.
    WidgetParts::takeFingerPresses(
        backIcon_, [this] { goHome(); },
        [this](Vec2 point) { return isUnlocked() && playButton_->boundingBox().containsPoint(point); });
    // Each toggle is listed with all the others of its group; one left out would stay on beside
    // the chosen one.
    const std::pair<ToggleOnOff*, std::vector<ToggleOnOff*>> groups[] = {
        {easyToggle_, {hardToggle_}},
        {hardToggle_, {easyToggle_}},
        {size4Toggle_, {size5Toggle_, size6Toggle_}},
        {size5Toggle_, {size4Toggle_, size6Toggle_}},
        {size6Toggle_, {size4Toggle_, size5Toggle_}}};
    for (const auto& group : groups) {
        ToggleOnOff* toggle = group.first;
        const std::vector<ToggleOnOff*>& others = group.second;
        WidgetParts::Press press;
        press.reaches = [toggle](Vec2 point) { return toggle->boundingBox().containsPoint(point); };
        // `others` is captured by copy because the groups array ends with this method, while the
        // handler runs later.
        press.released = [toggle, others] { choose(toggle, others); };
        WidgetParts::takePresses(toggle, std::move(press));
    }
}

// Gives null when the new layer can't be built, before any toggle is touched.
engine::Scene* CustomGameScene::remake() {
    CustomGameScene* remade = create();
    if (!remade)
        return nullptr;
    const std::pair<ToggleOnOff*, ToggleOnOff*> choices[] = {{size4Toggle_, remade->size4Toggle_},
                                                             {size5Toggle_, remade->size5Toggle_},
                                                             {size6Toggle_, remade->size6Toggle_},
                                                             {easyToggle_, remade->easyToggle_},
                                                             {hardToggle_, remade->hardToggle_}};
    // Sets the values directly instead of through choose(), so no click sounds. All five are
    // copied, which overrides the starting 4x4 and HARD and keeps one toggle on per group.
    for (const auto& [chosen, again] : choices)
        again->setValue(chosen->getValue());
    return sceneWith(remade);
}

void CustomGameScene::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Back)
        goHome();
}

void CustomGameScene::choose(ToggleOnOff* chosen, const std::vector<ToggleOnOff*>& others) {
    // Comes before the early return, so a press on a toggle that is already on is reported too.
    PressWitness::pressed(*chosen);
    // Pressing the chosen toggle again changes nothing; a group can't be left without a choice.
    if (chosen->getValue())
        return;
    engine::SoundEffects::instance().play("sound/toggle.wav");
    chosen->setValue(true);
    for (ToggleOnOff* other : others)
        other->setValue(false);
}

void CustomGameScene::startGame() {
    // The source and the options are stored before GameScene::createScene() runs, so the new scene
    // can find them in PlaySession.
    PlaySession::current().source = BoardSource::Custom;
    const bool easy = easyToggle_->getValue();
    // 4 stands when neither larger size is on. Boards are square, so the one number serves as
    // columns and rows: 5 gives "5x5".
    int columns = 4;
    if (size5Toggle_->getValue())
        columns = 5;
    else if (size6Toggle_->getValue())
        columns = 6;
    PlaySession::current().customOptions = CustomGameVariable(columns, columns, easy);
    const std::string dimension = std::to_string(columns) + "x" + std::to_string(columns);
    Bridge::logEvent("Custom Game Dimension " + dimension);
    Bridge::logEvent(easy ? "Custom Game Difficulty Easy" : "Custom Game Difficulty Hard");
    Director::instance().replaceScene(GameScene::createScene());
}

// Both the back icon and the Back key end here, so they sound and slide alike.
void CustomGameScene::goHome() {
    engine::SoundEffects::instance().play("sound/back.mp3");
    slideInScene(HomeScene::createScene(), engine::Transition::From::Left);
}
