/*
 * Puts a board of hidden words on stage, dealt from the level pack, the daily pack or a custom
 * board, and carries it from the first trace to the reward. Loading fills three holders that must
 * agree: progress_, which judges traces and is encoded for saving, and the grid and hint panel,
 * which show it. Finger traces arrive through a listener on the grid and typed letters through
 * typeLetter; both end in judgeTrace, whose verdict answerTrace turns into sound, header text and
 * saves. The last word closes the touch gate and books the rewards. Title, traced word and short
 * messages share one header label, so a new text first cancels a pending message.
 */
#include "scenes/GameScene.h"

#include "board/DynamicGrid.h"
#include "bridge/Bridge.h"
#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "hints/HintPanel.h"
#include "panels/HintMenuPanel.h"
#include "panels/PuzzleSolvedPanel.h"
#include "panels/StorePanel.h"
#include "rules/DailyBoardChoice.h"
#include "rules/DailyStreak.h"
#include "rules/Economy.h"
#include "rules/SavedGameText.h"
#include "rules/TypedTrace.h"
#include "scenes/CustomGameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelEndScene.h"
#include "state/Fonts.h"
#include "state/Motion.h"
#include "state/Palette.h"
#include "state/PlaySession.h"
#include "state/Preferences.h"
#include "state/TextSize.h"
#include "state/Today.h"
#include "state/VisibleArea.h"
#include "widgets/CircleButton.h"
#include "widgets/WidgetParts.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/Easing.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/StoreBatch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::Size;
using engine::Transition;
using engine::Vec2;

namespace {

// Also the starting size of the short header messages, such as the one for a bonus word.
constexpr float levelTitleFontSize = 30.0f;
// A starting size: fitHeaderText may enlarge it for the large text setting and then shrinks it
// until the word fits.
constexpr float tracedWordFontSize = 50.0f;
// The traced letters keep 10 points clear of each side of the screen.
constexpr float tracedWordMargin = 10.0f;
// Milliseconds: a tap for a found word, a longer buzz for a solved puzzle.
constexpr int foundWordVibration = 40;
constexpr int solvedVibration = 150;
// How long the header says what a trace was, and how long a wrong trace's letters stay while its tiles
// shake.
constexpr float headerMessageSeconds = 1.0f;
constexpr float wrongTraceSeconds = 0.35f;
constexpr float bonusCounterFontSize = 22.0f;

// A board without bonus words leaves its key as it is: unset until the first bonus word.
void clearBonusWords(StoredValue& saved) {
    if (!saved.isEmpty())
        saved.setEmpty();
}

// The name lives in a function-local static, so it is made at first use and outlives the scene
// that wrote it. It reads "none" until judgeTrace has run once.
std::string& lastVerdictName() {
    static std::string name = "none";
    return name;
}

} // namespace

// The reference is to the shared name itself, so a caller that wants to compare two verdicts must
// copy the first one before the next trace is judged.
const std::string& GameScene::lastVerdict() {
    return lastVerdictName();
}

engine::Scene* GameScene::createScene() {
    return sceneWith(create());
}

// Looks only through the running scene's direct children, which is where sceneWith puts the layer.
// The pointer is borrowed: a scene change can end the object's life, so ask again rather than keep
// it.
const GameScene* GameScene::onStage() {
    const engine::Scene* running = Director::instance().runningScene();
    if (!running)
        return nullptr;
    for (const engine::Node* child : running->children()) {
        if (const auto* scene = dynamic_cast<const GameScene*>(child))
            return scene;
    }
    return nullptr;
}

GameScene* GameScene::create() {
    return engine::initOrRelease(new GameScene(), &GameScene::init);
}

// The order of the steps matters. The play field comes first, as the background goes into it; the
// header label, icons, bonus counter, grid and hint panel must exist before loadGrid, which writes
// to them and measures the title against them; the tutorial starts last, on a board already dealt.
// A false return means that the layer is not to be used.
bool GameScene::init() {
    // The level beneath the panels, its background included: while a panel moves over a level that
    // stays still, the renderer draws the level once and shows that picture; while a finger traces,
    // it draws into the picture again only around the trace's end and the header's word.
    playField_ = engine::Node::create();
    playField_->setName("playField");
    playField_->setKeptAsPicture(true);
    // The play field is passed in before it is itself a child of the layer, so the background
    // becomes part of the picture that is kept of the level.
    if (!initFullScreen(backdropColour, playField_))
        return false;
    // These sizes are right only after initFullScreen, which gives the layer the size of the
    // visible area.
    const float width = contentSize().width;
    const float height = contentSize().height;
    playField_->setContentSize(contentSize());
    addChild(playField_);
    saveData_ = SaveData::getInstance();

    engine::ColorLayer* header =
        engine::ColorLayer::create(Palette::gameHeader, width, VisibleArea::getHeight(120));
    header->setPosition(0.0f, height - header->contentSize().height);
    header->setLayoutFrame(engine::Node::LayoutFrame::Box);
    playField_->addChild(header);

    levelLabel_ = engine::Label::create("", Fonts::medium, tracedWordFontSize, Size(),
                                        engine::HorizontalAlignment::Center);
    if (!levelLabel_)
        return false;
    levelLabel_->setName("levelLabel");
    levelLabel_->setAnchorPoint({0.5f, 0.6f});
    levelLabel_->setTextColor(Palette::gameTitle);
    levelLabel_->setPosition(width / 2, header->contentSize().height / 2);
    header->addChild(levelLabel_);

    backIcon_ = WidgetParts::backIcon(Vec2(VisibleArea::getWidth(20), height - VisibleArea::getHeight(25)));
    if (!backIcon_)
        return false;
    playField_->addChild(backIcon_);
    // The home positions are noted before anything slides. slideHeaderIcons takes its targets from
    // them and showLevelTitle measures with them, so an icon caught halfway through a slide shifts
    // neither the next slide nor the title.
    backIconHome_ = backIcon_->position();
    WidgetParts::takeFingerPresses(backIcon_, [this] { onBack(); });

    hintButton_ = CircleButton::create(100, Palette::fill(Palette::orange),
                                       Color4F{0.6431373f, 0.35686275f, 0.050980393f, 1.0f});
    hintButton_->setName("hintButton");
    hintButton_->setAsSingleText("?", Fonts::bold, 50, Palette::orangeInk);
    hintButton_->setAccessibleLabel("Hints");
    hintButton_->setAnchorPoint({0.5f, 0.5f});
    const Size buttonSize = hintButton_->boundingBox().size;
    // The anchor is the button's centre, so half its width and height come off to leave the whole
    // button inside the margins.
    hintButton_->setPosition(width - VisibleArea::getWidth(2) - buttonSize.width / 2,
                             height - VisibleArea::getHeight(10) - buttonSize.height / 2);
    playField_->addChild(hintButton_);
    hintButtonHome_ = hintButton_->position();
    // The hints the player owns, where they are spent: a badge that moves with the "?" button.
    // Dark as the header, so its number stands out over the orange button too.
    const engine::Color4F badge =
        Palette::fill({Palette::gameHeader.r, Palette::gameHeader.g, Palette::gameHeader.b});
    CircleButton* hintCount = CircleButton::create(44, badge, badge);
    if (!hintCount)
        return false;
    hintCount->setName("hintCount");
    hintCount->setAnchorPoint({0.5f, 0.5f});
    hintCount->setPosition(14.0f, 14.0f);
    // Init goes on without this label if it cannot be made, which is why updateHint tests it
    // before use.
    hintCountLabel_ = hintCount->setAsSingleText("", Fonts::bold, 20, Color4B::white());
    if (hintCountLabel_)
        hintCountLabel_->setName("hintCountLabel");
    hintButton_->addChild(hintCount);
    updateHint();

    // The bonus words of this board, beside the title and clear of the "?".
    bonusCounter_ = engine::Label::create("", Fonts::medium, bonusCounterFontSize, Size(),
                                          engine::HorizontalAlignment::Right);
    if (!bonusCounter_)
        return false;
    bonusCounter_->setName("bonusCounter");
    bonusCounter_->setAnchorPoint({1.0f, 0.5f});
    bonusCounter_->setTextColor(Palette::gameTitle);
    // The right edge is the anchored one, so a longer count grows leftwards, towards the title.
    // showLevelTitle finds the left edge by taking the width off this position.
    bonusCounter_->setPosition(hintButtonHome_.x - buttonSize.width / 2 - VisibleArea::getWidth(10),
                               header->contentSize().height / 2);
    bonusCounter_->setVisible(false);
    header->addChild(bonusCounter_);

    grid_ = DynamicGrid::create();
    grid_->setName("grid");
    playField_->addChild(grid_);

    hintPanel_ = HintPanel::create(Size(width - VisibleArea::getWidth(20), VisibleArea::getHeight(190)));
    hintPanel_->setName("hintPanel");
    // The board is centred between the header and the top of the hint panel; on a taller screen the
    // panel is taller than its rows, so they go to its top to keep the board centred above them.
    if (VisibleArea::getHeight(960.0f) > 960.5f)
        hintPanel_->setRowsPlace(HintPanel::RowsPlace::Top);
    hintPanel_->setAnchorPoint({0.0f, 0.0f});
    hintPanel_->setPosition(VisibleArea::getWidth(10), VisibleArea::getHeight(10));
    playField_->addChild(hintPanel_);

    hintMenuPanel_ = HintMenuPanel::create();
    storePanel_ = StorePanel::create();
    puzzleSolvedPanel_ = PuzzleSolvedPanel::create();
    if (!hintMenuPanel_ || !storePanel_ || !puzzleSolvedPanel_)
        return false;
    hintMenuPanel_->setName("hintMenuPanel");
    // The "?" takes its own presses, none while the direction hint hides it.
    hintButton_->setPressHandler([this] { hintMenuPanel_->open(); });
    // The panels are children of the layer, not of the play field, so one that opens or moves
    // leaves the kept picture of the level as it is.
    addChild(hintMenuPanel_);
    storePanel_->setName("storePanel");
    addChild(storePanel_);
    puzzleSolvedPanel_->setName("puzzleSolvedPanel");
    addChild(puzzleSolvedPanel_);

    loadGrid();
    takeBoardTraces();
    directionHintShown_ = false;
    tutorial_.start(*saveData_, this, grid_, hintPanel_);
    return true;
}

int GameScene::slotFontBase() {
    // 40 on a 2:3 screen; a taller one gives the hint panel more height, and the slots grow with it
    // as far as their rows still fit (makeToFit takes smaller bases while they do not).
    const float taller = VisibleArea::getHeight(960.0f) / 960.0f;
    // If getHeight(960) gives 1200, the ratio is 1.25 and the base is 50; if it gives 800, the
    // ratio of about 0.83 is raised to 1 and the base stays 40.
    return static_cast<int>(std::lround(40.0f * std::max(1.0f, taller)));
}

// Once solved, the saved game is cleared and a level's index has moved on, so a scene made from
// the store would show another board. The panel test covers the time the solved panel is up, and
// the gate test covers the moment when reloadBoard brings in the next puzzle, which is not solved
// yet.
bool GameScene::canRemake() const {
    return !progress_.isSolved() && !puzzleSolvedPanel_->takesTouches() &&
           engine::Director::instance().eventDispatcher().touchesEnabled();
}

// Typed letters count as well as a finger, because remake does not hand typed_ on to the new
// scene.
bool GameScene::traceUnderWay() const {
    return grid_->isTracing() || !typed_.empty();
}

// create() builds the new scene from the session and the store, where found words, revealed
// letters and bonus words were written as they came. What the store does not hold is handed over
// here: the direction hint, the tutorial's state and an open hint menu or store.
engine::Scene* GameScene::remake() {
    GameScene* remade = create();
    // create() is called rather than createScene() so that a failure gives null, on which
    // replaceWithRemake leaves the present scene on stage. sceneWith would turn the failure into
    // an empty scene.
    if (!remade)
        return nullptr;
    if (directionHintShown_)
        remade->showDirectionHint(); // paid for already
    remade->tutorial_.carryOn(tutorial_);
    if (hintMenuPanel_->takesTouches())
        remade->hintMenuPanel_->openAsBefore();
    if (storePanel_->takesTouches())
        remade->storePanel_->openAsBefore();
    return sceneWith(remade);
}

void GameScene::onEnter() {
    FullScreenLayer::onEnter();
    // A scene left in the moment between its last word and its panel leaves the gate closed; a new
    // board must take touches whatever came before it.
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
}

// Found words need no saving here, since wordFound wrote them at once. A solved daily board is
// left out because recordDailySolve has already booked its time.
void GameScene::onExit() {
    // A daily board left unfinished keeps the time played for when it resumes today.
    if (PlaySession::current().source == BoardSource::Daily && !progress_.isSolved())
        saveDailyTime();
    FullScreenLayer::onExit();
}

// Picks the slot by the session's source, so an unfinished level, daily board and custom board can
// be kept side by side. The custom case leaves the switch for the last return, which gives the
// function a return on every path.
StoredValue* GameScene::progressData() {
    switch (PlaySession::current().source) {
    case BoardSource::Level:
        return &saveData_->savedLevelGame;
    case BoardSource::Daily:
        return &saveData_->savedDailyGame;
    case BoardSource::Custom:
        break;
    }
    return &saveData_->savedCustomGame;
}

// The grid gets the words and paths first, because they are then moved into the puzzle. After this
// call a caller must read them from progress_.puzzle(), not from the vectors it passed in with
// std::move.
void GameScene::dealPuzzle(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths) {
    grid_->makeBoard(words, paths);
    // The board has logged why a puzzle it cannot lay out is refused.
    std::string problem;
    startProgress(Puzzle(std::move(words), std::move(paths), problem));
}

// Assigning a new PuzzleProgress drops the old one together with its word lookup, so the lookup is
// set again for each puzzle. References into the old puzzle must not be kept across this call.
void GameScene::startProgress(Puzzle puzzle) {
    progress_ = PuzzleProgress(std::move(puzzle));
    progress_.setEverydayWords(
        [](const std::string& word) { return WordLists::getInstance()->findCommon(word); });
}

// Must choose by source just as progressData does: restoreProgress reads the two slots as a pair
// that belongs to one board.
StoredValue* GameScene::bonusWordsData() {
    switch (PlaySession::current().source) {
    case BoardSource::Level:
        return &savedLevelBonus_;
    case BoardSource::Daily:
        return &savedDailyBonus_;
    case BoardSource::Custom:
        break;
    }
    return &savedCustomBonus_;
}

// Expects the puzzle to be dealt already. Saved text is offered to progress_ first, and only when
// it accepts do the grid and the hint panel load the same text, so the three agree. Empty or
// refused text leads to the fresh start at the end, which overwrites the slot and clears the bonus
// words; that path relies on a refused restore leaving progress_ as dealt.
void GameScene::restoreProgress(StoredValue& progress) {
    const Puzzle& puzzle = progress_.puzzle();
    const std::string saved = progress.isEmpty() ? "" : progress.asString();
    if (!saved.empty() && progress_.restore(saved)) {
        const auto groups = SavedGameText::split(saved, ',', SavedGameText::EmptyLastPiece::Dropped);
        // The grid gets the current paths, not the puzzle's own, because a word may have been
        // found on other tiles than those it was dealt on.
        grid_->loadSavedGame(groups, progress_.currentPaths(), puzzle.words());
        // The slots are laid out for the words before the saved letters are put into them.
        hintPanel_->makeToFit(puzzle.words(), slotFontBase());
        hintPanel_->loadSavedGame(groups);
        StoredValue* bonus = bonusWordsData();
        if (!bonus->isEmpty())
            progress_.restoreBonusWords(bonus->asString());
        // For a level or a daily board the title was shown before the bonus words were back, so
        // the counter is brought up to date here.
        showBonusCounter(true);
        return;
    }
    if (!saved.empty())
        engine::Log::warning("GameScene: dropped saved progress \"" + engine::Log::excerpt(saved) +
                             "\" under " + progress.key() + ", it does not fit the puzzle; dealing it fresh");
    hintPanel_->makeToFit(puzzle.words(), slotFontBase());
    // asString with an argument stores, without one it reads; asInt works the same way. Storing
    // the fresh state at once means the slot matches the puzzle on screen even before a word is
    // found.
    progress.asString(progress_.encode());
    clearBonusWords(*bonusWordsData());
}

// The session's source must be set before the scene is made, as it alone decides which board is
// loaded. A level and a daily board come from their packs and then take up saved progress. A
// custom board is resumed if one is saved, otherwise generated and saved.
void GameScene::loadGrid() {
    if (PlaySession::current().source == BoardSource::Daily) {
        loadDailyBoard();
        return;
    }
    if (PlaySession::current().source == BoardSource::Level) {
        // The stored index counts from 0: index 4 deals the fifth board, which the title calls
        // Level #5.
        const int level = saveData_->currentLevelIndex.asInt();
        dealPuzzle(LevelJSON::getInstance()->getBoard(level), LevelJSON::getInstance()->getCoord(level));
        showLevelTitle();
        restoreProgress(saveData_->savedLevelGame);
        announcePuzzle();
        if (FirstLevelTutorial::isDue(*saveData_))
            playArrowHintAfterDelay();
        return;
    }

    if (!saveData_->savedCustomBoard.isEmpty() &&
        !SavedGameText::isValidCustomBoard(saveData_->savedCustomBoard.asString())) {
        engine::Log::warning("GameScene: dropped the saved custom board \"" +
                             engine::Log::excerpt(saveData_->savedCustomBoard.asString()) +
                             "\", it cannot be read; kept it aside and making a new one");
        // The test further down for a saved board relies on this call leaving the slot empty, so
        // that a new board is generated instead of the unreadable one being decoded.
        saveData_->keepAsideSavedCustomBoard();
        // A resumed board brings its own size; without it, deal the setup scene's first choice.
        const int columns = PlaySession::current().customOptions.columns;
        // Here a usable size is a square of 4 to 6 tiles a side: 5 x 5 is kept, while 7 x 7 or 5 x
        // 4 becomes 4 x 4.
        if (columns < 4 || columns > 6 || PlaySession::current().customOptions.rows != columns)
            PlaySession::current().customOptions = CustomGameVariable(4, 4, false);
    }
    std::vector<std::string> words;
    std::vector<std::vector<BoardCell>> paths;
    if (!saveData_->savedCustomBoard.isEmpty()) {
        saveData_->getCustomBoardData(words, paths, PlaySession::current().customOptions);
        dealPuzzle(std::move(words), std::move(paths));
        restoreProgress(saveData_->savedCustomGame);
        announcePuzzle();
    } else {
        grid_->createNewGrid(PlaySession::current().customOptions, words, paths);
        if (words.empty()) {
            // The generator has logged why; nothing is saved, so the next attempt starts afresh.
            engine::Log::error("GameScene: no custom board could be made");
            // An empty puzzle still gives the other methods something to read; boardText, for one,
            // answers it with an empty string.
            startProgress(Puzzle());
            levelLabel_->setString("");
            return;
        }
        dealPuzzle(std::move(words), std::move(paths));
        const Puzzle& puzzle = progress_.puzzle();
        hintPanel_->makeToFit(puzzle.words(), slotFontBase());
        // A board is saved with its fresh progress, never without it.
        engine::StoreBatch batch;
        saveData_->setCustomBoardData(puzzle.words(), puzzle.paths(),
                                      PlaySession::current().customOptions.easy);
        saveData_->savedCustomGame.asString(progress_.encode());
        clearBonusWords(savedCustomBonus_);
        announcePuzzle();
    }
    levelLabel_->setString("");
}

// The date is read once and kept, so a board begun before midnight stays that day's board in its
// title, its streak and its reward. The theme must be set before showLevelTitle and
// announcePuzzle, which both use it.
void GameScene::loadDailyBoard() {
    dailyDate_ = Today::date();
    LevelJSON* pack = LevelJSON::dailyBoards();
    const int board = DailyBoardChoice::boardIndex(dailyDate_, pack->levelCount());
    dailyTheme_ = pack->getTheme(board);
    dealPuzzle(pack->getBoard(board), pack->getCoord(board));
    showLevelTitle();
    // Comes before the restore, so that progress saved under another date is not tried on this
    // board.
    saveData_->keepOnlyDailyBoardOf(dailyDate_);
    restoreProgress(saveData_->savedDailyGame);
    dailyTimedSince_ = std::chrono::steady_clock::now();
    announcePuzzle();
}

// Adds the time since the last save to the stored total. After 12.7 s it books 12 and moves the
// mark on by 12, so 0.7 s still counts next time. A second call straight afterwards finds no whole
// second and adds nothing. The steady clock keeps a change of the device's time out of the count.
void GameScene::saveDailyTime() {
    const auto now = std::chrono::steady_clock::now();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - dailyTimedSince_).count();
    if (seconds <= 0)
        return;
    // Whole seconds only: the rest keeps counting towards the next save.
    dailyTimedSince_ += std::chrono::seconds(seconds);
    const int played = SaveData::countOf(saveData_->savedDailySeconds);
    // The span is capped while it is still a wide integer, so the cast to int gets a bounded value
    // however long the board stayed open.
    saveData_->savedDailySeconds.asInt(
        Economy::credit(played, static_cast<int>(std::min<long long>(seconds, Economy::maxCount))));
}

// Time is booked first, because the figures for the last daily board are copied from the running
// totals. puzzleSolved calls this with its store batch open, so these writes belong to the same
// batch as the rest of the solve.
void GameScene::recordDailySolve() {
    saveDailyTime();
    const DailyStreak before = saveData_->storedDailyStreak();
    const DailyStreak after = before.afterSolving(dailyDate_);
    // Judged by the streak as it was before this solve: no earlier solve, or one on another date,
    // makes this the first. The reward also asks that the new streak ends on this board's date; if
    // it does not, the reward is 0.
    const bool firstToday = !before.lastSolved || *before.lastSolved != dailyDate_;
    saveData_->storeDailyStreak(after);
    saveData_->dailyLastSeconds.asInt(SaveData::countOf(saveData_->savedDailySeconds));
    saveData_->dailyLastHints.asInt(SaveData::countOf(saveData_->savedDailyHints));
    saveData_->savedDailyGame.setEmpty();
    clearBonusWords(savedDailyBonus_);
    // The board's XP once a day; solving it again the same day is for the fun of it.
    reward_ =
        firstToday && after.lastSolved == dailyDate_ ? Economy::customBoardXp(progress_.puzzle().size()) : 0;
    const int xp = Economy::credit(saveData_->currentXpCount.asInt(), reward_);
    saveData_->currentXpCount.asInt(xp);
    Bridge::updateScore(xp);
}

std::string GameScene::puzzleName() const {
    const PlaySession& session = PlaySession::current();
    switch (session.source) {
    case BoardSource::Level:
        // Meant for the time after a solve, when puzzleSolved has already moved the index on.
        // Solving index 4 stores 5, and 5 - 1 finds the theme of the board just played.
        return LevelJSON::getInstance()->getTheme(saveData_->currentLevelIndex.asInt() - 1);
    case BoardSource::Daily:
        return dailyTheme_ + " \xC2\xB7 " + dailyDate_.toString();
    case BoardSource::Custom:
        break;
    }
    const int side = session.customOptions.columns;
    return std::to_string(side) + " x " + std::to_string(side) + " \xC2\xB7 " +
           (session.customOptions.easy ? "Easy" : "Hard");
}

// Encodes the board with its words where they were dealt, not where they were traced. The result
// is empty when there is no puzzle and also when it cannot be encoded, and the reason is not
// passed on. The easy flag counts for custom boards alone, since the session may still hold
// options from an earlier one.
std::string GameScene::boardText() const {
    const Puzzle& puzzle = progress_.puzzle();
    if (puzzle.words().empty())
        return "";
    const bool easy =
        PlaySession::current().source == BoardSource::Custom && PlaySession::current().customOptions.easy;
    std::string problem;
    return SavedGameText::encodeCustomBoard(puzzle.words(), puzzle.paths(), easy, problem).value_or("");
}

// Builds one spoken sentence from the source and the word lengths. Level index 4 with the theme
// "Sea" and words of 3, 4 and 5 letters gives "Level 5: Sea. 3 hidden words of 3, 4 and 5
// letters."
void GameScene::announcePuzzle() {
    const std::vector<std::string>& words = progress_.puzzle().words();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal prepended to a temporary.
    std::string text = "Custom board.";
    if (PlaySession::current().source == BoardSource::Level) {
        const int level = saveData_->currentLevelIndex.asInt();
        text = "Level ";
        text += std::to_string(level + 1);
        const std::string theme = LevelJSON::getInstance()->getTheme(level);
        if (!theme.empty()) {
            text += ": ";
            text += theme;
        }
        text += ".";
    } else if (PlaySession::current().source == BoardSource::Daily) {
        text = "Daily board, ";
        text += dailyTheme_;
        text += ".";
    }
    text += " ";
    text += std::to_string(words.size());
    text += words.size() == 1 ? " hidden word of " : " hidden words of ";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? " and " : ", ";
        text += std::to_string(words[i].size());
    }
    Bridge::announce(text + " letters.");
}

// Puts the resting text back in the header; for a custom board that is an empty title. The text
// colour is left alone, so callers that come from a trace set it themselves. The counter is
// refreshed first, because its visibility and width decide how much room the title has.
void GameScene::showLevelTitle() {
    showBonusCounter(true);
    std::string title;
    if (PlaySession::current().source == BoardSource::Level) {
        const int level = saveData_->currentLevelIndex.asInt();
        const std::string theme = LevelJSON::getInstance()->getTheme(level);
        title = "Level #" + std::to_string(level + 1) + (theme.empty() ? "" : " \xC2\xB7 " + theme);
    } else if (PlaySession::current().source == BoardSource::Daily) {
        title = dailyTheme_ + " \xC2\xB7 " + dailyDate_.toString();
    }
    // The title stays centred between the back icon and the "?" button (or the bonus counter beside
    // it): a long theme takes a smaller font rather than running under them.
    const float centre = contentSize().width / 2;
    const float backRight = backIconHome_.x + backIcon_->contentSize().width;
    const float buttonLeft = bonusCounter_->isVisible()
                                 ? bonusCounter_->position().x - bonusCounter_->contentSize().width
                                 : hintButtonHome_.x - hintButton_->boundingBox().size.width / 2;
    // The title is centred, so the narrower side sets the limit for both. With the centre at 320,
    // the back icon ending at 80 and the counter starting at 500, the gaps are 240 and 180, and
    // the room is 2 * (180 - 10) = 340.
    const float room = 2 * (std::min(buttonLeft - centre, centre - backRight) - tracedWordMargin);
    float fontSize = levelTitleFontSize;
    levelLabel_->setFontSize(fontSize);
    levelLabel_->setString(title);
    TextSize::enlarge(levelLabel_, Size(room, 0.0f));
    // The loop repeats because the measured width need not shrink in exact proportion to the font.
    // Rounding down makes each pass use a smaller size than the one before, so it ends with a fit
    // or at size 10.
    while (levelLabel_->contentSize().width > room && fontSize > 10.0f) {
        fontSize = std::max(10.0f, std::floor(fontSize * room / levelLabel_->contentSize().width));
        levelLabel_->setFontSize(fontSize);
    }
}

// The word is looked up when the delay ends, not now, so a word found in between is not pointed
// at. This action is not kept, so endDirectionHint cannot stop it.
void GameScene::playArrowHintAfterDelay() {
    runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::Callback::create([this] { showArrowHintOnNextWord(); })}));
}

// Does nothing once no word is left to find. The current paths are used so that the arrow runs
// over the tiles where the word lies now.
void GameScene::showArrowHintOnNextWord() {
    if (const std::optional<std::size_t> next = progress_.firstWordNotFound())
        grid_->showArrowHint(progress_.currentPaths()[*next]);
}

// Targets are absolute positions, so a slide that interrupts another still ends exactly at home or
// fully out. The earlier slide is stopped first; otherwise two moves would set the same icon's
// position in the same frames.
void GameScene::slideHeaderIcons(bool out) {
    const float backShift = out ? -VisibleArea::getWidth(500) : 0.0f;
    const float buttonShift = out ? VisibleArea::getWidth(1000) : 0.0f;
    const engine::Easing easing = out ? engine::Easing::sineIn() : engine::Easing::sineOut();
    if (backIconSlide_)
        backIcon_->stopAction(backIconSlide_.get());
    if (hintButtonSlide_)
        hintButton_->stopAction(hintButtonSlide_.get());
    backIconSlide_ = backIcon_->runAction(
        engine::MoveTo::create(Motion::slide(0.2f), Vec2(backIconHome_.x + backShift, backIconHome_.y))
            ->eased(easing));
    hintButtonSlide_ = hintButton_->runAction(
        engine::MoveTo::create(Motion::slide(0.2f), Vec2(hintButtonHome_.x + buttonShift, hintButtonHome_.y))
            ->eased(easing));
}

bool GameScene::onTouchBegan(const engine::Touch&) {
    // The board and the widgets take their own presses.
    return false;
}

void GameScene::onTouchMoved(const engine::Touch&) {}

void GameScene::onTouchEnded(const engine::Touch&) {}

void GameScene::takeBoardTraces() {
    // One listener on the grid for the whole trace: a trace crosses tiles, it is no press on each, and
    // it goes on wherever the finger goes once it began on a tile.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return traceBegan(touch); };
    listener->onTouchMoved = [this](const engine::Touch& touch) { traceMoved(touch); };
    listener->onTouchEnded = [this](const engine::Touch& touch) { traceEnded(touch); };
    // The listener is tied to the grid, a node in this layer's own tree, as its handlers work on
    // this scene.
    engine::Director::instance().eventDispatcher().addTouchListener(listener, grid_);
}

// The grid decides first whether the touch starts a trace. Only then are typed letters dropped, so
// a touch beside the tiles leaves a typed trace standing.
bool GameScene::traceBegan(const engine::Touch& touch) {
    if (!grid_->checkTouchBegan(touch))
        return false;
    typed_.clear();
    levelLabel_->setTextColor(Color4B::white());
    showTracedWord();
    slideHeaderIcons(true);
    return true;
}

void GameScene::showTracedWord() {
    fitHeaderText(grid_->getCurrentWord(), tracedWordFontSize);
}

void GameScene::fitHeaderText(const std::string& text, float fontSize) {
    // The screen rule for text that grows with the player's input: the font follows the room across the
    // visible width, so a trace over many tiles shrinks instead of running off the screen.
    if (headerMessage_) {
        // Without this, the delayed callback of the earlier message would put the title back over
        // the text that is set now.
        levelLabel_->stopAction(headerMessage_.get());
        headerMessage_.reset();
    }
    // The text may take the whole width, so the counter has to leave the header.
    showBonusCounter(false);
    const float room = contentSize().width - 2 * tracedWordMargin;
    if (Preferences::largeText())
        fontSize *= Preferences::largeTextScale;
    levelLabel_->setFontSize(fontSize);
    levelLabel_->setString(text);
    // On a visible width of 640 the room is 620. A word that measures 1000 at size 50 goes to
    // floor(50 * 620 / 1000) = 31 and is then measured again.
    while (levelLabel_->contentSize().width > room && fontSize > 10.0f) {
        fontSize = std::max(10.0f, std::floor(fontSize * room / levelLabel_->contentSize().width));
        levelLabel_->setFontSize(fontSize);
    }
}

// fitHeaderText cancels the message before this one, and the new timer is then kept in
// headerMessage_, so at most one is pending. When it ends, the title is built afresh and so shows
// the bonus count of that moment.
void GameScene::showHeaderMessage(const std::string& text, float fontSize, float seconds) {
    fitHeaderText(text, fontSize);
    levelLabel_->setTextColor(Color4B::white());
    headerMessage_ = levelLabel_->runAction(
        engine::Sequence::create({engine::Delay::create(seconds), engine::Callback::create([this] {
                                      headerMessage_.reset();
                                      levelLabel_->setTextColor(Palette::gameTitle);
                                      showLevelTitle();
                                  })}));
}

// A count of zero hides the label even when it is asked for, and showLevelTitle then measures the
// title's room up to the "?" button instead.
void GameScene::showBonusCounter(bool shown) {
    const std::size_t count = progress_.bonusWords().size();
    bonusCounter_->setString(count == 0 ? "" : "BONUS " + std::to_string(count));
    bonusCounter_->setVisible(shown && count > 0);
}

void GameScene::traceMoved(const engine::Touch& touch) {
    grid_->checkTouchMove(touch);
    if (!grid_->getCurrentWord().empty())
        showTracedWord();
}

void GameScene::traceEnded(const engine::Touch& touch) {
    grid_->checkTouchEnd(touch);
    if (!grid_->getCurrentWord().empty())
        judgeTrace();
}

// The common end of finger and typed traces. The word is copied and the cells are read before
// answerTrace, which makes the grid let go of the selection. The icons slide back whatever the
// verdict.
void GameScene::judgeTrace() {
    typed_.clear();
    // The header shows the whole trace as judged, the tile under the lifting finger included.
    const std::string traced = grid_->getCurrentWord();
    showTracedWord();
    const JudgedTrace judged = progress_.judgeTrace(grid_->tracedCells());
    lastVerdictName() = std::string(verdictName(judged.verdict));
    answerTrace(judged, traced);
    slideHeaderIcons(false);

    // A single tile is no trace: the tutorial waits for one.
    if (judged.verdict != TraceVerdict::TooShort && FirstLevelTutorial::isDue(*saveData_)) {
        playArrowHintAfterDelay();
        tutorial_.traceEnded();
    }
}

// Looks for tiles that spell the letters so far plus the new one, given the present trace. typed_
// grows only after the grid has taken those tiles, so a refused letter changes nothing. Letters
// are refused while touches are off and in tutorial step 1, which finishTypedTrace dismisses.
bool GameScene::typeLetter(char letter) {
    if (!engine::Director::instance().eventDispatcher().touchesEnabled() || tutorial_.step() == 1)
        return false;
    const std::optional<std::vector<BoardCell>> cells =
        TypedTrace::place(progress_, typed_ + letter, grid_->tracedCells());
    if (!cells || !grid_->setTrace(*cells))
        return false;
    // Tested before the letter is added, so the header is prepared once for the whole word, as
    // traceBegan does for a finger.
    if (typed_.empty()) {
        levelLabel_->setTextColor(Color4B::white());
        slideHeaderIcons(true);
    }
    typed_ += letter;
    showTracedWord();
    return true;
}

// The shorter text is placed anew rather than cut by one tile, since its letters may lie on
// another path. If no place is found, the grid gets an empty trace.
bool GameScene::eraseLetter() {
    if (typed_.empty())
        return false;
    typed_.pop_back();
    // typed_ is empty by now, but the grid still holds the last letter's tile, and that is what
    // lets dropTrace go on and clear it.
    if (typed_.empty())
        return dropTrace();
    const std::optional<std::vector<BoardCell>> cells =
        TypedTrace::place(progress_, typed_, grid_->tracedCells());
    grid_->setTrace(cells.value_or(std::vector<BoardCell>()));
    showTracedWord();
    return true;
}

// Returns whether there was something to act on. In tutorial step 1 the call closes that step and
// judges nothing; otherwise it needs both typed letters and tiles selected for them.
bool GameScene::finishTypedTrace() {
    if (tutorial_.step() == 1) {
        tutorial_.dismiss();
        return true;
    }
    if (typed_.empty() || grid_->getCurrentWord().empty())
        return false;
    judgeTrace();
    return true;
}

// Gives up a typed or a finger trace without a verdict or a sound, and puts the title, its colour
// and the icons back as they were.
bool GameScene::dropTrace() {
    if (typed_.empty() && grid_->getCurrentWord().empty())
        return false;
    typed_.clear();
    grid_->setTrace({});
    levelLabel_->setTextColor(Palette::gameTitle);
    showLevelTitle();
    slideHeaderIcons(false);
    return true;
}

// Holds the menu to the same conditions as the button: nothing opens while touches are off, while
// the "?" is hidden by a direction hint or the solved panel, or when the menu is already showing.
bool GameScene::openHintMenu() {
    if (!engine::Director::instance().eventDispatcher().touchesEnabled() || !hintButton_->isVisible() ||
        hintMenuPanel_->isVisible())
        return false;
    WidgetParts::playButtonSound();
    hintMenuPanel_->open();
    return true;
}

// Answers each verdict with its sound, its effect on the tiles and its header text. Cases that end
// in break, a wrong word or a right one that does not count, go on to the arrow at the end; found,
// bonus and too short return before it.
void GameScene::answerTrace(const JudgedTrace& judged, const std::string& traced) {
    engine::SoundEffects& sounds = engine::SoundEffects::instance();
    switch (judged.verdict) {
    case TraceVerdict::Found:
        // The word's index is read for this verdict alone, so a Found verdict must carry one.
        wordFound(*judged.word);
        return;
    case TraceVerdict::Bonus:
        sounds.play("sound/bonus_word.wav");
        grid_->celebrateSelectedLetters();
        bonusWordFound(traced);
        return;
    case TraceVerdict::OtherSpot:
    case TraceVerdict::BonusAgain:
    case TraceVerdict::FoundAlready: {
        // A right word that counts for nothing here: said, with its own sound, and nothing charged.
        const std::string why = judged.verdict == TraceVerdict::OtherSpot    ? "right word, other spot"
                                : judged.verdict == TraceVerdict::BonusAgain ? "bonus counted"
                                                                             : "found already";
        sounds.play("sound/other_spot.wav");
        Bridge::announce(traced + ": " + why + ".");
        grid_->dropSelectedLetters();
        showHeaderMessage(judged.verdict == TraceVerdict::OtherSpot ? "Right word, other spot"
                                                                    : traced + ": " + why,
                          levelTitleFontSize, headerMessageSeconds);
        break;
    }
    case TraceVerdict::Wrong:
        sounds.play("sound/wrong_spell.wav");
        Bridge::announce(traced + " is not a hidden word here.");
        grid_->releaseSelectedLetters();
        // The letters stay while the tiles flash and shake.
        showHeaderMessage(traced, tracedWordFontSize, wrongTraceSeconds);
        break;
    case TraceVerdict::TooShort:
        grid_->dropSelectedLetters();
        levelLabel_->setTextColor(Palette::gameTitle);
        showLevelTitle();
        return;
    }
    // A paid direction hint lasts until a word is found, so a failed trace brings the arrow back.
    if (directionHintShown_)
        showArrowHintOnNextWord();
}

// By now progress_ has counted the word, which is why it can be asked at once whether the puzzle
// is solved. The name is a reference into the puzzle and holds as long as startProgress is not
// called.
void GameScene::wordFound(std::size_t word) {
    const std::string& found = progress_.puzzle().words()[word];
    endDirectionHint();
    hintPanel_->showFullString(found);
    grid_->disableSelectedLetters();
    engine::SoundEffects::instance().play("sound/correct_spell.wav");
    Bridge::announce(found + " found.");
    if (Preferences::vibration())
        Bridge::vibrate(foundWordVibration);
    // The last word is not written to the saved game. puzzleSolved clears that slot together with
    // storing the rewards, so a stored game is not left behind in a solved state.
    if (progress_.isSolved()) {
        // The header keeps the whole word behind the puzzle-solved panel.
        engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
        puzzleSolved(static_cast<int>(found.size()));
        return;
    }
    levelLabel_->setTextColor(Palette::gameTitle);
    showLevelTitle();
    // One batch covers the progress and the moved paths below, so the store does not end up with
    // found words that disagree with where they lie.
    engine::StoreBatch batch;
    progressData()->asString(progress_.encode());
    // A custom board keeps its words where they now lie, the found one where it was traced, so that it
    // comes back so after a restart.
    if (PlaySession::current().source == BoardSource::Custom &&
        progress_.currentPaths() != progress_.puzzle().paths())
        saveData_->setCustomBoardData(progress_.puzzle().words(), progress_.currentPaths(),
                                      PlaySession::current().customOptions.easy);
}

// The count runs on across boards, while the list of words belongs to this board and is cleared
// with it. A hint is earned when the count is a multiple of bonusWordsPerHint: if that were 5, the
// counts 5 and 10 would earn one and 6 would not.
void GameScene::bonusWordFound(const std::string& word) {
    const int count = Economy::credit(bonusWordCount_.asInt(), 1);
    const bool earnsHint = count % Economy::bonusWordsPerHint == 0;
    {
        // The braces close the batch before anything is announced. The count, the word list and an
        // earned hint go in together, so a hint is not stored without the word that earned it.
        engine::StoreBatch batch;
        bonusWordCount_.asInt(count);
        bonusWordsData()->asString(progress_.encodeBonusWords());
        if (earnsHint)
            saveData_->currentHintCount.asInt(Economy::credit(saveData_->currentHintCount.asInt(), 1));
    }
    const std::string said = "Bonus word: " + word + (earnsHint ? ", +1 hint" : "");
    Bridge::announce(said + ".");
    showHeaderMessage(said, levelTitleFontSize, headerMessageSeconds);
}

void GameScene::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Back)
        onBack();
}

void GameScene::onBack() {
    engine::SoundEffects::instance().play("sound/back.mp3");
    // No custom board is saved once it is solved, or when none could be made. With nothing to come
    // back to, the way back leads to the setup scene instead of home.
    if (PlaySession::current().source == BoardSource::Custom && saveData_->savedCustomBoard.isEmpty()) {
        openCustomBoardSetup();
        return;
    }
    slideInScene(HomeScene::createScene(), Transition::From::Left);
}

// Books everything at once and opens the panel later, so leaving the game during the wait loses no
// reward. wordFound has switched touches off before it calls this.
void GameScene::puzzleSolved(int lastWordLength) {
    reward_ = 0;
    // Read before the index is raised: index 4 is announced as "Level 5 solved!".
    Bridge::announce(PlaySession::current().source == BoardSource::Level
                         ? "Level " + std::to_string(saveData_->currentLevelIndex.asInt() + 1) + " solved!"
                     : PlaySession::current().source == BoardSource::Daily ? "Daily board solved!"
                                                                           : "Board solved!");
    if (Preferences::vibration())
        Bridge::vibrate(solvedVibration);
    // The rewards and the end of the saved game go to the store in one write: a game killed at any
    // moment has all of them, or none and the puzzle still saved one word short.
    engine::StoreBatch batch;
    if (PlaySession::current().source == BoardSource::Level) {
        // The one number has two uses: it is the solved level counted from 1, and the index from 0
        // of the next one. Solving index 4 gives 5, which is stored and deals the sixth board.
        const int solved = saveData_->currentLevelIndex.asInt() + 1;
        saveData_->currentLevelIndex.asInt(solved);
        reward_ = Economy::levelReward(solved).xp;
        const int xp = Economy::credit(saveData_->currentXpCount.asInt(), reward_);
        saveData_->currentXpCount.asInt(xp);
        Bridge::updateScore(xp);
        saveData_->savedLevelGame.setEmpty();
        clearBonusWords(savedLevelBonus_);
        // There is no next board after the last level, so its end scene replaces the solved panel
        // and the hint credit below is skipped. The XP has been credited by this point.
        if (solved >= SaveData::levelCount) {
            slideInScene(LevelEndScene::createScene(), Transition::From::Right);
            return;
        }
        // The hints that the puzzle-solved panel shows.
        saveData_->currentHintCount.asInt(
            Economy::credit(saveData_->currentHintCount.asInt(), PuzzleSolvedPanel::hintsEarned(*saveData_)));
    } else if (PlaySession::current().source == BoardSource::Daily) {
        // Sets reward_, credits the XP and clears the daily slots itself. Unlike the other two
        // sources, a daily board earns no hints here.
        recordDailySolve();
    } else {
        reward_ = Economy::customBoardXp(progress_.puzzle().size());
        const int xp = Economy::credit(saveData_->currentXpCount.asInt(), reward_);
        saveData_->currentXpCount.asInt(xp);
        Bridge::updateScore(xp);
        saveData_->currentHintCount.asInt(
            Economy::credit(saveData_->currentHintCount.asInt(), PuzzleSolvedPanel::hintsEarned(*saveData_)));
        saveData_->savedCustomGame.setEmpty();
        // Emptying the board along with its progress is what makes loadGrid generate a new one
        // next time and sends onBack to the setup scene.
        saveData_->savedCustomBoard.setEmpty();
        clearBonusWords(savedCustomBonus_);
    }
    // A longer last word holds the panel back longer: 6 letters give 0.6 + 1.0 = 1.6 s.
    const float delay = static_cast<float>(lastWordLength * 0.1 + 1.0);
    // Copied into the callback, so the panel shows this solve's reward whatever reward_ holds by
    // then.
    const int earned = reward_;
    runAction(
        engine::Sequence::create({engine::Delay::create(delay), engine::Callback::create([this, earned] {
                                      // The panel's close button takes the corner; the next board brings the
                                      // "?" back.
                                      hintButton_->setVisible(false);
                                      puzzleSolvedPanel_->open(earned);
                                  })}));
}

// The hint panel's box is in its parent's coordinates, so its upper left corner goes through world
// space into this layer's, and only the height is used. If the point cannot be converted, the
// answer is 0.
float GameScene::wordPanelTop() const {
    const engine::Rect box = hintPanel_->boundingBox();
    return convertToNodeSpace(hintPanel_->parent()->convertToWorldSpace(engine::Vec2(box.minX(), box.maxY())))
        .value_or(engine::Vec2())
        .y;
}

// Goes on to the next level in the same scene, with the index that puzzleSolved has already
// raised. progress_ is replaced first, because reloadBoard, the save and the title all read from
// it. The boards come from the level pack, so this serves levels only.
void GameScene::beforeNextPuzzle() {
    const int level = saveData_->currentLevelIndex.asInt();
    std::string problem;
    startProgress(Puzzle(LevelJSON::getInstance()->getBoard(level), LevelJSON::getInstance()->getCoord(level),
                         problem));
    reloadBoard();
    saveData_->savedLevelGame.asString(progress_.encode());
    clearBonusWords(savedLevelBonus_);
    showLevelTitle();
    announcePuzzle();
}

// Shows the puzzle that is in progress_ by now, so startProgress must have run. Ending the
// direction hint also brings back the "?" that was hidden for the solved panel.
void GameScene::reloadBoard() {
    engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
    endDirectionHint();
    updateHint(); // the solved puzzle credited hints
    grid_->remakeBoard(progress_.puzzle().words(), progress_.puzzle().paths());
    // The old puzzle's slots are cleared before those for the new words are laid out.
    hintPanel_->destroy();
    hintPanel_->makeToFit(progress_.puzzle().words(), slotFontBase());

    levelLabel_->setTextColor(Palette::gameTitle);
    levelLabel_->setScale(0.0f);
    // Touches come back at the end of this sequence, after 0.5 + 0.2 + 0.3 = 1 s, so it must be
    // left to run out. fitHeaderText stops only its own message on this label, not this action.
    levelLabel_->runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::ScaleTo::create(0.2f, 1.0f)->eased(engine::Easing::backOut()),
         engine::Delay::create(0.3f), engine::Callback::create([] {
             engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
         })}));
}

bool GameScene::canUseShowLetterHint() {
    return hintPanel_->getEmptyLetterCount() > 0;
}

void GameScene::updateHint() {
    if (hintCountLabel_)
        hintCountLabel_->setString(std::to_string(saveData_->currentHintCount.asInt()));
}

// The hint panel picks the letter and reports the word in x and the place within it in y, both
// from 0: x = 2 and y = 0 are announced as letter 1 of word 3. Nothing is taken from the player's
// hints here; the badge is merely refreshed. When the panel has no letter to show, nothing is
// saved or counted.
void GameScene::showLetterHint() {
    updateHint();
    BoardCell letter;
    if (!hintPanel_->showALetter(letter))
        return;
    if (progress_.revealLetter(static_cast<std::size_t>(letter.x), static_cast<std::size_t>(letter.y)))
        progressData()->asString(progress_.encode());
    countDailyHint();
    engine::SoundEffects::instance().play("sound/letter_hint.wav");
    const std::vector<std::string>& words = progress_.puzzle().words();
    // The bounds are checked because the text indexes the words directly; a place outside them
    // costs only the announcement.
    if (letter.x >= 0 && static_cast<std::size_t>(letter.x) < words.size() && letter.y >= 0 &&
        static_cast<std::size_t>(letter.y) < words[letter.x].size())
        Bridge::announce("Hint: letter " + std::to_string(letter.y + 1) + " of word " +
                         std::to_string(letter.x + 1) + " is " + words[letter.x].substr(letter.y, 1) + ".");
}

void GameScene::showDirectionHint() {
    updateHint();
    // The hint is on from this moment; only the hand waits, so a word found meanwhile ends it cleanly.
    endDirectionHint();
    directionHintShown_ = true;
    // Must follow endDirectionHint, which shows the button. While it is hidden, openHintMenu
    // refuses as well, so a second hint cannot be bought over this one.
    hintButton_->setVisible(false);
    countDailyHint();
    Bridge::announce("Hint: the tiles of the next word are marked.");
    // The action is kept so that endDirectionHint can stop it if a word is found within the half
    // second.
    directionHintStart_ = runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::Callback::create([this] { showArrowHintOnNextWord(); })}));
}

// Counts hints used on the daily board, letters and directions alike; recordDailySolve copies the
// total when the board is solved.
void GameScene::countDailyHint() {
    if (PlaySession::current().source != BoardSource::Daily)
        return;
    const int used = SaveData::countOf(saveData_->savedDailyHints);
    saveData_->savedDailyHints.asInt(Economy::credit(used, 1));
}

// May be called with no hint on: wordFound and reloadBoard do so without asking. A start that is
// still waiting is stopped, so that its arrow does not appear after the hint has ended.
void GameScene::endDirectionHint() {
    if (directionHintStart_) {
        stopAction(directionHintStart_.get());
        directionHintStart_.reset();
    }
    directionHintShown_ = false;
    hintButton_->setVisible(true);
}

void GameScene::openStore() {
    storePanel_->open();
}

void GameScene::openCustomBoardSetup() {
    slideInScene(CustomGameScene::createScene(), Transition::From::Left);
}
