/*
 * Shows the rewards of a solved puzzle and leads the player on to the next level or off the board.
 * open() picks one of six cases from the board's source, the level number and the stored rating
 * flag, fills the texts, stacks the widgets and pops them in with staggered delays. The ways out
 * meet in scheduleCallback, which shrinks everything, and finishClosing, which then calls the
 * owner. Sharing through Facebook shuts the global touch gate until the platform's callback opens
 * it again.
 */
#include "panels/PuzzleSolvedPanel.h"

#include "bridge/Bridge.h"
#include "panels/IPuzzleSolvedPanelOwner.h"
#include "rules/Economy.h"
#include "state/Fonts.h"
#include "state/GameSettings.h"
#include "state/Motion.h"
#include "state/Palette.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"
#include "state/TextSize.h"
#include "state/VisibleArea.h"
#include "widgets/CircleButton.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"
#include "widgets/WidgetParts.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/Easing.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Parallel.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <utility>

using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Easing;
using engine::Size;
using engine::Vec2;

namespace {

const std::array<const char*, 3> cheerHeadings{"AWESOME!", "NICE PLAY!", "GOOD GAME!"};
constexpr float titleFontSize = 70.0f;
constexpr float messageFontSize = 30.0f;
constexpr float nameFontSize = 34.0f;

Color4F withAlpha(Color4F colour, float alpha) {
    colour.a = alpha;
    return colour;
}

// The pressed colour is the same one at 0.9 alpha. The button is made at scale 0, which is how
// this panel hides a widget until popIn grows it.
RoundRectButton* makeWideButton(Color4F colour, const std::string& caption, int fontSize, Vec2 position) {
    RoundRectButton* button = RoundRectButton::create(
        Size(VisibleArea::getWidth(400), VisibleArea::getHeight(100)), colour, withAlpha(colour, 0.9f));
    button->enableGlossy();
    button->setAsTextButton(caption, fontSize, Fonts::medium);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    button->setScale(0.0f);
    return button;
}

// The caller adds the circle to the panel; until popInCircle runs it stays at scale 0.
StatCircleButton* makeRewardCircle(Color4F colour, const std::string& title, int value, Vec2 position) {
    StatCircleButton* circle =
        StatCircleButton::create(static_cast<int>(VisibleArea::getWidth(190)), colour, colour);
    circle->setTitle(title);
    circle->setValue(std::to_string(value));
    circle->disableOpacity();
    circle->setScale(0.0f);
    circle->setPosition(position);
    return circle;
}

// Grows a widget after `delay` seconds with a springy overshoot; with reduced motion it appears then at
// its full size.
void popIn(engine::Node* widget, float delay, float duration) {
    // This zero-length scale still waits its turn behind the delay, so with reduced motion the
    // widgets appear in the same order, just without growing.
    engine::TimedAction* grow = engine::ScaleTo::create(0.0f, 1.0f);
    if (Motion::showy())
        grow = engine::ScaleTo::create(duration, 1.0f)->eased(Easing::backOut());
    widget->runAction(engine::Sequence::create({engine::Delay::create(delay), grow}));
}

} // namespace

// The level's reward is looked up by currentLevelIndex, so this must be called while that still
// holds the level just solved. A daily board earns no hints, and a custom board's hints depend on
// its options.
int PuzzleSolvedPanel::hintsEarned(SaveData& saveData) {
    if (PlaySession::current().source == BoardSource::Level)
        return Economy::levelReward(saveData.currentLevelIndex.asInt()).hints;
    if (PlaySession::current().source == BoardSource::Daily)
        return 0;
    return Economy::customBoardHints(PlaySession::current().customOptions);
}

PuzzleSolvedPanel* PuzzleSolvedPanel::create() {
    return engine::initOrRelease(new PuzzleSolvedPanel(), &PuzzleSolvedPanel::initOptions);
}

// Builds every widget once and leaves the panel hidden; open() only refills and moves them. The
// order of the addChild calls is the drawing order, and so also the order in which touches are
// offered. Gives up with false when the star picture or one of the labels cannot be made.
bool PuzzleSolvedPanel::initOptions() {
    if (!initWithColor(Color4B{0, 0, 0, 0}))
        return false;
    const Size visible = Director::instance().visibleSize();
    const float width = visible.width;
    const float height = visible.height;
    setContentSize(visible);

    dimLayer_ = engine::ColorLayer::create(Color4B{0, 0, 0, 150}, width, height);
    dimLayer_->setName("dimLayer");
    dimLayer_->setAnchorPoint({0.5f, 0.5f});
    dimLayer_->setPosition(0.0f, 0.0f);
    // Starts clear whatever alpha the colour above has; open() fades it to 200.
    dimLayer_->setOpacity(0);
    addChild(dimLayer_);

    starSprite_ = engine::Sprite::createWithFrame("round_star.png");
    if (!starSprite_)
        return false;
    starSprite_->setName("starSprite");
    starSprite_->setPosition(width / 2, height / 2);
    starSprite_->setColor(engine::Color3B{250, 150, 10});
    starSprite_->setScale(0.0f);
    // Above the dimming, below the reward circles and texts (added after it): the burst lights them
    // up and never covers their numbers.
    addChild(starSprite_);

    // The stored totals are only starting text: popInCircle replaces them with the amount earned
    // before a circle is shown.
    const int xp = SaveData::getInstance()->currentXpCount.asInt();
    const int hints = SaveData::getInstance()->currentHintCount.asInt();
    xpCircle_ = makeRewardCircle(Palette::fill(Palette::xpPurple), "XP", xp,
                                 Vec2(width / 2 - VisibleArea::getWidth(70), height / 2));
    xpCircle_->setName("xpCircle");
    addChild(xpCircle_);
    hintCircle_ = makeRewardCircle(Palette::fill(Palette::hintAmber), "HINT", hints,
                                   Vec2(width / 2 + VisibleArea::getWidth(70), height / 2));
    hintCircle_->setName("hintCircle");
    addChild(hintCircle_);

    titleLabel_ = engine::Label::create("NICE PLAY!", Fonts::bold, titleFontSize, Size(),
                                        engine::HorizontalAlignment::Center);
    if (!titleLabel_)
        return false;
    titleLabel_->setName("titleLabel");
    titleLabel_->setAnchorPoint({0.5f, 0.5f});
    titleLabel_->setTextColor(Color4B{250, 174, 10, 255});
    // Starts with its centre above the top edge, the place open() slides it down from and
    // scheduleCallback sends it back to.
    titleLabel_->setPosition(width / 2, height + VisibleArea::getHeight(100));
    titleLabel_->setScale(0.0f);
    addChild(titleLabel_);

    // What was solved: the theme, the day, or a custom board's size and difficulty.
    nameLabel_ =
        engine::Label::create("", Fonts::medium, nameFontSize, Size(), engine::HorizontalAlignment::Center);
    if (!nameLabel_)
        return false;
    nameLabel_->setName("puzzleNameLabel");
    nameLabel_->setAnchorPoint({0.5f, 0.5f});
    nameLabel_->setTextColor(Color4B::white());
    nameLabel_->setScale(0.0f);
    addChild(nameLabel_);

    messageLabel_ = engine::Label::create("You have earned\n+100 XP.", Fonts::book, messageFontSize, Size(),
                                          engine::HorizontalAlignment::Center);
    if (!messageLabel_)
        return false;
    messageLabel_->setName("messageLabel");
    messageLabel_->setAnchorPoint({0.5f, 0.5f});
    messageLabel_->setTextColor(Color4B::white());
    messageLabel_->setPosition(width / 2, VisibleArea::getHeight(280));
    messageLabel_->setScale(0.0f);
    addChild(messageLabel_);

    // The three wide buttons share one place because open() pops in just one of them, after
    // stackAboveWordPanel has given it its real height on the screen.
    const Vec2 buttonPlace(width / 2, VisibleArea::getHeight(180));
    shareButton_ = makeWideButton(Palette::fill(Palette::facebookBlue), "SHARE", 30, buttonPlace);
    shareButton_->setName("shareButton");
    addChild(shareButton_);
    continueButton_ = makeWideButton(Palette::fill(Palette::green), "CONTINUE", 30, buttonPlace);
    continueButton_->setMainAction(true);
    continueButton_->setName("continueButton");
    addChild(continueButton_);
    rateButton_ = makeWideButton(Palette::fill(Palette::orange), "RATE US 5 STARS", 25, buttonPlace);
    rateButton_->setName("rateButton");
    addChild(rateButton_);

    closeButton_ =
        CircleButton::create(60, Palette::fill(Palette::closeRed), Palette::fill(Palette::closeRed));
    closeButton_->setName("closeButton");
    closeButton_->setAsSingleText("X", Fonts::bold, 30, Color4B::white());
    closeButton_->setAccessibleLabel("Close");
    // Anchored by its own top-right corner, the button lies wholly inside the screen's corner.
    closeButton_->setAnchorPoint({1.0f, 1.0f});
    closeButton_->setScale(0.0f);
    closeButton_->setPosition(width, height);
    addChild(closeButton_);

    // Each widget takes its own presses; one popped away to scale 0 takes none.
    takeButtonPresses(shareButton_, [this] {
        // The daily text share leaves the panel open, so the player can share again or close it.
        // The other way goes through Facebook, and the panel closes when the share is answered.
        if (PlaySession::current().source == BoardSource::Daily)
            shareDailyResult();
        else
            startShare();
    });
    takeButtonPresses(continueButton_, [this] { scheduleCallback(0.0f); });
    takeButtonPresses(rateButton_, [this] {
        Bridge::logEvent("Solve Level Rate Click");
        Bridge::openUrl(GameSettings::getInstance()->storePageUrl);
        // Set on the press itself, whether or not a rating follows; from then on open() no longer
        // chooses Case::RateUs.
        SaveData::getInstance()->rateUs.asTrue();
        scheduleCallback(0.0f);
    });
    // Drawn over the wide button beside it, the close button leaves it the presses on it.
    WidgetParts::Press close = WidgetParts::fingerPress(
        closeButton_, [this] { scheduleCallback(0.0f); },
        [this](Vec2 point) {
            // Only a button that is shown can claim the point: the other two keep their boxes at
            // scale 0 and must not block the close button.
            for (RoundRectButton* button : {shareButton_, continueButton_, rateButton_}) {
                if (isShown(button) && button->boundingBox().containsPoint(point))
                    return true;
            }
            return false;
        });
    takePresses(closeButton_, std::move(close));

    setVisible(false);
    return true;
}

// `xp` is the amount just earned, shown as "+xp", not the player's total. The level number, hints
// and daily figures are read from the save and the play session, so these must still describe the
// solved puzzle when this is called.
void PuzzleSolvedPanel::open(int xp) {
    SaveData* saveData = SaveData::getInstance();
    const Size visible = contentSize();
    const float width = visible.width;
    const float height = visible.height;
    const int solved = saveData->currentLevelIndex.asInt();

    // The panel may be opened again while it still listens or is closing; listening starts afresh
    // at the end, once every widget is set up.
    stopTouches();
    closing_ = false;
    // Whatever the last close cut short, every open starts from hidden widgets with nothing running.
    dimLayer_->stopAllActions();
    for (engine::Node* widget : poppedWidgets()) {
        widget->stopAllActions();
        widget->setScale(0.0f);
    }
    setVisible(true);
    dimLayer_->runAction(engine::FadeTo::create(0.4f, 200));
    engine::SoundEffects::instance().play("sound/puzzle_solved.wav");

    // Which case; the hints it shows were credited by the game scene with the puzzle's other rewards.
    Case shown;
    const int hints = hintsEarned(*saveData);
    Economy::LevelReward band;
    if (PlaySession::current().source == BoardSource::Level) {
        // Filled for levels only; the sole message that uses it belongs to Case::Level.
        band = Economy::levelReward(solved);
        // The tenth level is tested first, so it wins where both rules match: level 110 asks for a
        // share, while level 22 asks for a rating if none was recorded. Level 23 gets the plain
        // message.
        if (solved % 10 == 0)
            shown = Case::TenthLevel;
        else if (!saveData->rateUs.asBool() && solved % 11 == 0)
            shown = Case::RateUs;
        else
            shown = Case::Level;
    } else if (PlaySession::current().source == BoardSource::Daily) {
        shown = Case::DailyBoard;
    } else if (PlaySession::current().customOptions.easy) {
        shown = Case::EasyBoard;
    } else {
        shown = Case::HardBoard;
    }
    // finishClosing shuts this gate before the next level is dealt, and Back is ignored while it
    // is shut, so it has to be open by now.
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);

    // The upper bound 2 is the last index of cheerHeadings; the two must change together.
    const auto randomCheer = [] { return cheerHeadings[engine::Random::instance().intInRange(0, 2)]; };
    // These defaults describe a plain solved level with CONTINUE; each case below overrides only
    // what differs.
    std::string heading = "LEVEL\nCOMPLETE!";
    std::string message;
    RoundRectButton* button = continueButton_;
    const char* event = "Level Solve Complete";
    bool xpCentred = false;
    // Set in the cases whose wide button shares or rates instead of continuing, so the player can
    // decline and still move on.
    bool withCloseButton = false;
    switch (shown) {
    case Case::Level:
        // The text takes the next band to pay one hint more than this one: with 2 hints now and 4
        // levels to go it reads "Solve next 4 levels to earn +3 hints."
        message = "Solve next " + std::to_string(band.levelsToNextBand) + " levels\nto earn +" +
                  std::to_string(band.hints + 1) + " hints.";
        break;
    case Case::RateUs:
        message = "Are you enjoying the game?\nRate the game 5 stars.";
        button = rateButton_;
        event = "Level Solve Rate Us";
        withCloseButton = true;
        break;
    case Case::TenthLevel:
        heading = randomCheer();
        message = "You have completed Level #" + std::to_string(solved) + "\nShare with your friends.";
        button = shareButton_;
        event = "Level Solve Complete 10";
        withCloseButton = true;
        break;
    case Case::EasyBoard:
        heading = "PUZZLE\nSOLVED!";
        message = "Play hard puzzle game\nand earn bonus hints!";
        event = "Custom Solve Easy Complete";
        xpCentred = true;
        break;
    case Case::HardBoard:
        heading = randomCheer();
        message = "Nice play, play more hard puzzle\n game to earn bonus hints.";
        event = "Custom Solve Hard Complete";
        break;
    case Case::DailyBoard: {
        heading = "DAILY\nSOLVED!";
        // Comes from the saved streak and last result, so the solve must have been recorded before
        // the panel opens.
        const DailyResult result = dailyResult(*saveData);
        // Kept as a number for the choice of word: 1 gives "1 hint", while 0 and 2 give "0 hints"
        // and "2 hints".
        const int hintsUsed = result.hintsUsed;
        message = DailyResult::clockText(result.seconds) + "  " + std::to_string(hintsUsed) +
                  (hintsUsed == 1 ? " hint" : " hints") + "\nStreak " + std::to_string(result.streak) +
                  ", best " + std::to_string(saveData->storedDailyStreak().best) + ".";
        button = shareButton_;
        event = "Daily Solve Complete";
        xpCentred = true;
        withCloseButton = true;
        break;
    }
    }

    // The height limit 0 leaves the text free to grow downwards, so label heights are known only
    // after this call. The positions below that use them must come later.
    TextSize::setText(titleLabel_, heading, titleFontSize, Size(width - VisibleArea::getWidth(40), 0.0f));
    titleLabel_->setPosition(width / 2, height + VisibleArea::getHeight(100));
    popIn(titleLabel_, 0.2f, 0.2f);
    // Runs beside the pop-in, which ends at 0.4 s. The title then waits until 0.5 s and, at full
    // motion, comes to rest at 1.0 s.
    titleLabel_->runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f),
         engine::MoveTo::create(Motion::slide(0.5f), Vec2(width / 2, height - VisibleArea::getHeight(230)))
             ->eased(Easing::sineOut())}));

    const IPuzzleSolvedPanelOwner* scene = owner();
    // Set before the label is placed, because its height counts: with a heading 140 high and a
    // name 40 high, the name's centre lies 70 + 10 + 20 = 100 above the heading's, the 10 before
    // conversion to the screen.
    TextSize::setText(nameLabel_, scene ? scene->puzzleName() : "", nameFontSize,
                      Size(width - VisibleArea::getWidth(40), 0.0f));
    // Over the heading where it comes to rest, clear of the circles below it.
    nameLabel_->setPosition(width / 2, height - VisibleArea::getHeight(230) +
                                           titleLabel_->contentSize().height / 2 +
                                           VisibleArea::getHeight(10) + nameLabel_->contentSize().height / 2);
    // At 0.8 s the title is near the end of its slide, so the name appears over it rather than in
    // its way.
    popIn(nameLabel_, 0.8f, 0.3f);

    TextSize::setText(messageLabel_, message, messageFontSize, Size(width - VisibleArea::getWidth(40), 0.0f));
    // The message text must be set by now, since its height decides where the circles go.
    const float circlesY = stackAboveWordPanel(button);
    // A lone XP circle stands in the middle; otherwise it moves left to leave room for the hint
    // circle at the same distance on the right.
    const float xpX = xpCentred ? width / 2 : width / 2 - VisibleArea::getWidth(70);
    popInCircle(xpCircle_, Vec2(xpX, circlesY), xp);
    // Easy and daily boards leave the hint circle at scale 0, which matches the centred XP circle.
    if (shown != Case::EasyBoard && shown != Case::DailyBoard)
        popInCircle(hintCircle_, Vec2(width / 2 + VisibleArea::getWidth(70), circlesY), hints);
    popIn(messageLabel_, 1.0f, 0.3f);
    popIn(button, 1.0f, 0.3f);
    if (withCloseButton)
        popIn(closeButton_, 1.2f, 0.3f);
    // The burst waits until the message and button start to appear, then grows to 20 times its
    // size while fading out, over at 3.0 s.
    if (shown == Case::TenthLevel && Motion::showy()) {
        starSprite_->runAction(engine::Sequence::create(
            {engine::Delay::create(1.0f),
             engine::Callback::create([] { engine::SoundEffects::instance().play("sound/xp_earned.wav"); }),
             engine::Parallel::create({engine::ScaleTo::create(2.0f, 20.0f),
                                       engine::FadeTo::create(2.0f, 0)->eased(Easing::sineIn())}),
             engine::Callback::create([this] {
                 // Makes the star ready for the next burst: hidden by its scale but opaque again,
                 // as the fade has left it at opacity 0.
                 starSprite_->setScale(0.0f);
                 starSprite_->setOpacity(255);
             })}));
    }
    Bridge::logEvent(event);
    // Presses count from here on, even while widgets are still growing, so a player in a hurry
    // need not wait for the animations.
    startTouches();
}

// Moves `button` and the message, and returns the height for the centres of the circles, which the
// caller places itself. Call it after the message text is set.
float PuzzleSolvedPanel::stackAboveWordPanel(RoundRectButton* button) {
    // The found words stay in sight below the panel's widgets: the wide button stands just above the
    // words' panel, the message above it, and the circles in the middle of the screen or, when the
    // message is tall (large text), just above it.
    const IPuzzleSolvedPanelOwner* scene = owner();
    // With no owner the stack starts from the bottom edge of the screen.
    const float wordsTop = scene ? scene->wordPanelTop() : 0.0f;
    const float gap = VisibleArea::getHeight(5);
    const float width = contentSize().width;
    const float buttonHeight = button->contentSize().height;
    const float buttonY = wordsTop + gap + buttonHeight / 2;
    button->setPosition(width / 2, buttonY);
    const float messageHeight = messageLabel_->contentSize().height;
    const float messageY = buttonY + buttonHeight / 2 + gap + messageHeight / 2;
    messageLabel_->setPosition(width / 2, messageY);
    const float circleRadius = xpCircle_->contentSize().height / 2;
    // With words up to 300, a gap of 5, a button 100 high and a message 70 high, the button's
    // centre is at 355, the message's at 445 and its top at 480. A circle of radius 95 then needs
    // its centre at 580 or higher: a layer 1000 high gives 580 rather than 500, one 1200 high
    // gives its middle, 600.
    return std::max(contentSize().height / 2, messageY + messageHeight / 2 + gap + circleRadius);
}

void PuzzleSolvedPanel::popInCircle(StatCircleButton* circle, Vec2 place, int amount) {
    // A named number: GCC 12 warns falsely (-Wrestrict) on a literal prepended to a temporary.
    const std::string number = std::to_string(amount);
    circle->setValue("+" + number);
    // Starts 100 design points below its place and rises there while it grows; both actions run
    // side by side, the growth ending first at full motion.
    circle->setPosition(place.x, place.y - VisibleArea::getHeight(100));
    popIn(circle, 0.0f, 0.5f);
    circle->runAction(engine::MoveTo::create(Motion::slide(1.0f), place)->eased(Easing::backOut()));
}

// Every widget that is hidden by scale, so all but the dim layer. A new widget belongs in this
// list, or open() will not reset it and a pending pop-in could outlive the close; scheduleCallback
// also names the widgets it shrinks.
std::vector<engine::Node*> PuzzleSolvedPanel::poppedWidgets() const {
    return {titleLabel_, nameLabel_,   messageLabel_,   xpCircle_,   hintCircle_,
            starSprite_, shareButton_, continueButton_, rateButton_, closeButton_};
}

void PuzzleSolvedPanel::takePresses(engine::Node* widget, WidgetParts::Press press) {
    // Presses count from the moment the panel listens until its first close.
    press.reaches = [this, reaches = std::move(press.reaches)](Vec2 point) {
        // The panel's state is asked before the widget's own test, so a second press during the
        // closing animation cannot choose again.
        return takesTouches() && !closing_ && reaches(point);
    };
    WidgetParts::takePresses(widget, std::move(press));
}

void PuzzleSolvedPanel::takeButtonPresses(RoundRectButton* button, std::function<void()> released) {
    // The sound plays first, since `released` may hand over to the platform or start closing the
    // panel.
    takePresses(button, button->pressWith([released = std::move(released)] {
        WidgetParts::playButtonSound();
        released();
    }));
}

bool PuzzleSolvedPanel::onTouchBegan(const engine::Touch& touch) {
    // The widgets, drawn over the layer, have been asked first: the rest is swallowed.
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    // A touch that cannot be converted to the layer's space is not claimed.
    return converted && dimLayer_->boundingBox().containsPoint(*converted);
}

void PuzzleSolvedPanel::onTouchMoved(const engine::Touch&) {}

void PuzzleSolvedPanel::onTouchEnded(const engine::Touch&) {}

// Rebuilds the result from the save each time, so the message on the panel and the shared line
// show the same figures.
DailyResult PuzzleSolvedPanel::dailyResult(SaveData& saveData) {
    DailyResult result;
    const DailyStreak streak = saveData.storedDailyStreak();
    // With no solve stored, the date falls back to a default CalendarDate instead of reading an
    // empty optional.
    result.date = streak.lastSolved.value_or(CalendarDate{});
    result.seconds = SaveData::countOf(saveData.dailyLastSeconds);
    result.hintsUsed = SaveData::countOf(saveData.dailyLastHints);
    result.streak = streak.current;
    const IPuzzleSolvedPanelOwner* scene = owner();
    // The owner names the board "Theme · day"; the share line wants the theme alone.
    const std::string name = scene ? scene->puzzleName() : "";
    // The two bytes are the UTF-8 middle dot. "Farm · Monday" gives "Farm"; a name without the
    // separator is kept whole, because find then returns npos and substr takes everything.
    result.theme = name.substr(0, name.find(" \xC2\xB7 "));
    return result;
}

void PuzzleSolvedPanel::shareDailyResult() {
    Bridge::shareText(dailyResult(*SaveData::getInstance()).shareLine());
    Bridge::logEvent("Daily Solve Share");
}

// Starts one of two chains: logged in, the share goes out at once and onFbShare answers it;
// otherwise the login goes first and onFacebookLoginCallback sends the share. The panel is handed
// over as the listener, so it has to be alive when the answer comes.
void PuzzleSolvedPanel::startShare() {
    SaveData* saveData = SaveData::getInstance();
    // No panel takes touches while the platform works; its answer opens the gate again.
    engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
    if (Bridge::isFacebookLoggedIn())
        Bridge::fbLevelShare(this, saveData->currentLevelIndex.asInt());
    else
        Bridge::loginToFacebook(this);
}

void PuzzleSolvedPanel::onFacebookLoginCallback() {
    SaveData* saveData = SaveData::getInstance();
    // Opened whatever the outcome, so after a failed or cancelled login the panel can be used
    // again and stays up.
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
    if (Bridge::isFacebookLoggedIn()) {
        // Shut once more for the second request; onFbShare opens it.
        engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
        Bridge::fbLevelShare(this, saveData->currentLevelIndex.asInt());
    }
}

// The result is ignored: the panel closes and play goes on whether or not the share went through.
void PuzzleSolvedPanel::onFbShare(bool) {
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
    scheduleCallback(0.0f);
    Bridge::logEvent("Solve Level Share");
}

bool PuzzleSolvedPanel::onBackPressed() {
    // Back acts like the close button, even in cases that show none. With the gate shut it does
    // nothing, so the panel cannot close while the platform is at work.
    if (engine::Director::instance().eventDispatcher().touchesEnabled())
        scheduleCallback(0.0f);
    return true;
}

// The common way out for buttons, Back and the share's answer; the float is unused. The first call
// sets closing_, so later ones return at once and the owner is told only once per opening.
void PuzzleSolvedPanel::scheduleCallback(float) {
    if (closing_ || !takesTouches())
        return;
    closing_ = true;
    const Size visible = contentSize();
    // A pop-in that has not run yet must not grow a widget again once the panel is gone.
    for (engine::Node* widget : poppedWidgets()) {
        // The star's burst may run on: its last step resets the star, and stopping it halfway
        // would leave it large and half faded.
        if (widget != starSprite_)
            widget->stopAllActions();
    }
    titleLabel_->runAction(engine::ScaleTo::create(Motion::slide(0.1f), 0.0f));
    titleLabel_->runAction(engine::MoveTo::create(
        Motion::slide(0.1f), Vec2(visible.width / 2, visible.height + VisibleArea::getHeight(100))));
    for (engine::Node* widget :
         std::initializer_list<engine::Node*>{nameLabel_, messageLabel_, xpCircle_, hintCircle_, shareButton_,
                                              continueButton_, closeButton_, rateButton_})
        widget->runAction(engine::ScaleTo::create(Motion::slide(0.1f), 0.0f));
    // At 0.2 s the fade outlasts the 0.1 s given to the shrinking widgets, so they are gone before
    // finishClosing hides the layer.
    dimLayer_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.2f, 0), engine::Callback::create([this] { finishClosing(); })}));
}

// Settles the panel's own state first and calls the owner last, because the owner may deal a new
// puzzle or leave the scene from within that call.
void PuzzleSolvedPanel::finishClosing() {
    engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
    stopTouches();
    setVisible(false);
    closing_ = false;
    IPuzzleSolvedPanelOwner* scene = owner();
    if (!scene)
        return;
    // Daily and custom boards have no next puzzle, so both leave through onBack with the gate open
    // again. For a level the gate is still shut when beforeNextPuzzle is called, which keeps
    // touches off the board while it is dealt.
    if (PlaySession::current().source != BoardSource::Level) {
        engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
        scene->onBack();
    } else {
        scene->beforeNextPuzzle();
    }
}

// Looked up from the parent at each use, so the panel keeps no pointer of its own. Null when there
// is no parent or it is of another kind; the error is logged here and callers must test for null.
IPuzzleSolvedPanelOwner* PuzzleSolvedPanel::owner() const {
    auto* owner = dynamic_cast<IPuzzleSolvedPanelOwner*>(parent());
    if (!owner)
        engine::Log::error(
            "PuzzleSolvedPanel: the panel's parent must deal on or leave (IPuzzleSolvedPanelOwner)");
    return owner;
}
