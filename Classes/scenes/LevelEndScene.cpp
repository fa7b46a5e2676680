/*
 * Builds the screen that tells the player all levels are beaten, and routes each way out of it.
 * init() lays out the back icon, two texts and three buttons, adds the store and resume panels
 * over them, and only then wires the presses. Most ways out end in slideInScene(), with
 * PlaySession's source set first when the next scene is a game board. remake() builds the screen
 * afresh and reopens the panels that were open.
 */
#include "scenes/LevelEndScene.h"

#include "bridge/Bridge.h"
#include "panels/ResumeCustomGamePanel.h"
#include "panels/StorePanel.h"
#include "scenes/CustomGameScene.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "state/Fonts.h"
#include "state/GameSettings.h"
#include "state/Palette.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"
#include "state/TextSize.h"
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
    // Centring the anchor makes `position` the middle of the button, which the even spacing in
    // init() relies on.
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
    // Heights count up from the bottom edge, so everything below is placed by subtracting its
    // distance from the top.
    const float width = contentSize().width;
    const float height = contentSize().height;

    backIcon_ = WidgetParts::backIcon(Vec2(VisibleArea::getWidth(20), height - VisibleArea::getHeight(10)));
    if (!backIcon_)
        return false;
    addChild(backIcon_);

    engine::Label* title = engine::Label::create("CONGRATULATIONS", Fonts::medium, 48);
    if (!title)
        return false;
    // Anchored by its top edge, the title grows downward when TextSize enlarges it, towards the
    // message, whose top is set separately.
    title->setAnchorPoint({0.5f, 1.0f});
    title->setTextColor(Palette::headingPink);
    TextSize::enlarge(title, Size(width - VisibleArea::getWidth(40), 0.0f));
    title->setPosition(width / 2, height - VisibleArea::getHeight(128));
    addChild(title);

    engine::Label* message = engine::Label::create("You have beat all levels.", Fonts::medium, 35, Size(),
                                                   engine::HorizontalAlignment::Center);
    if (!message)
        return false;
    message->setAnchorPoint({0.5f, 1.0f});
    message->setTextColor(Color4B::white());
    TextSize::enlarge(message, Size(width - VisibleArea::getWidth(40), 0.0f));
    message->setPosition(width / 2, height - VisibleArea::getHeight(310));
    addChild(message);

    // Each button hangs from the one above, so moving this one moves all three. The centres lie
    // 500, 640 and 780 getHeight() units below the top; at 120 units tall, the buttons keep 20
    // between them.
    resetLevelButton_ =
        makeButton(Palette::fill(Palette::green), Color4F{0.007843138f, 0.5019608f, 0.13725491f, 1.0f},
                   "RESET LEVEL", Vec2(width / 2, height - VisibleArea::getHeight(500)));
    resetLevelButton_->setName("resetLevelButton");
    addChild(resetLevelButton_);
    rateUsButton_ =
        makeButton(Palette::fill(Palette::facebookBlue), Color4F{0.16078432f, 0.2627451f, 0.48235294f, 1.0f},
                   "RATE US", Vec2(width / 2, resetLevelButton_->position().y - VisibleArea::getHeight(140)));
    rateUsButton_->setName("rateUsButton");
    addChild(rateUsButton_);
    customBoardButton_ = makeButton(
        Palette::fill(Palette::purple), Color4F{0.5019608f, 0.003921569f, 0.35686275f, 1.0f}, "CUSTOM BOARD",
        Vec2(width / 2, rateUsButton_->position().y - VisibleArea::getHeight(140)));
    customBoardButton_->setName("customBoardButton");
    addChild(customBoardButton_);

    // Both panels must exist for init() to succeed, which is why the open methods and remake() use
    // them without a null check.
    storePanel_ = StorePanel::create();
    resumeCustomGamePanel_ = ResumeCustomGamePanel::create();
    if (!storePanel_ || !resumeCustomGamePanel_)
        return false;
    storePanel_->setName("storePanel");
    addChild(storePanel_);
    resumeCustomGamePanel_->setName("resumeCustomGamePanel");
    addChild(resumeCustomGamePanel_);

    resetLevelButton_->setPressHandler([this] { playFromTheFirstLevel(); });
    // The address is read at the press, not when the screen is built.
    rateUsButton_->setPressHandler([] { Bridge::openUrl(GameSettings::getInstance()->storePageUrl); });
    // A false answer means nothing was asked, so the setup opens at once. On true, this handler
    // opens nothing itself.
    customBoardButton_->setPressHandler([this] {
        if (!askBeforeCustomBoard())
            openCustomBoardSetup();
    });
    // A finger reaching both the back icon and a button takes the button.
    WidgetParts::takeFingerPresses(
        backIcon_, [this] { goHome(); },
        [this](Vec2 point) {
            return resetLevelButton_->boundingBox().containsPoint(point) ||
                   rateUsButton_->boundingBox().containsPoint(point) ||
                   customBoardButton_->boundingBox().containsPoint(point);
        });
    return true;
}

// The touch switch belongs to the director's dispatcher, not to a scene, so a closed one stays
// closed across the scene change until it is opened here.
void LevelEndScene::onEnter() {
    FullScreenLayer::onEnter();
    // The game scene closes the gate after the last word; this scene takes touches at once.
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
}

bool LevelEndScene::onTouchBegan(const engine::Touch&) {
    // The buttons and the back icon take their own presses.
    return false;
}

// Nothing to follow or finish, since onTouchBegan() turns down every touch.
void LevelEndScene::onTouchMoved(const engine::Touch&) {}

void LevelEndScene::onTouchEnded(const engine::Touch&) {}

void LevelEndScene::playFromTheFirstLevel() {
    SaveData* saveData = SaveData::getInstance();
    {
        // The inner braces end the batch before the game scene is created. The saved game is
        // emptied together with the index going to 0, so no board from a later level is left
        // beside the first level's index.
        engine::StoreBatch batch;
        saveData->savedLevelGame.setEmpty();
        saveData->currentLevelIndex.asInt(0);
    }
    // createScene() takes no arguments, so the kind of board has to be in the shared session
    // before the call.
    PlaySession::current().source = BoardSource::Level;
    slideInScene(GameScene::createScene(), Transition::From::Right);
}

// Only the panels' open state is carried over: with the store open and the resume panel closed,
// just the new store panel is reopened. A failed create() gives null, and this scene is left
// untouched.
engine::Scene* LevelEndScene::remake() {
    LevelEndScene* remade = create();
    if (!remade)
        return nullptr;
    if (storePanel_->takesTouches())
        remade->storePanel_->openAsBefore();
    if (resumeCustomGamePanel_->takesTouches())
        remade->resumeCustomGamePanel_->openAsBefore();
    return sceneWith(remade);
}

void LevelEndScene::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Back)
        goHome();
}

// Shared by the back icon and the Back key, so both play the sound. Home slides in from the left,
// the opposite side to the scenes that lead onward.
void LevelEndScene::goHome() {
    engine::SoundEffects::instance().play("sound/back.mp3");
    slideInScene(HomeScene::createScene(), Transition::From::Left);
}

void LevelEndScene::openResumeCustomGame() {
    resumeCustomGamePanel_->open();
}

// Nothing is loaded here: the Custom source is all that sets this apart from the way
// playFromTheFirstLevel() enters the game scene.
void LevelEndScene::playSavedCustomBoard() {
    PlaySession::current().source = BoardSource::Custom;
    slideInScene(GameScene::createScene(), Transition::From::Right);
}

void LevelEndScene::openStore() {
    storePanel_->open();
}

// Leaves the session's source as it was, unlike the two methods that go straight to a board.
void LevelEndScene::openCustomBoardSetup() {
    slideInScene(CustomGameScene::createScene(), Transition::From::Right);
}
