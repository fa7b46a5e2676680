#include "scenes/GameScene.h"

#include "board/DynamicGrid.h"
#include "bridge/Bridge.h"
#include "content/LevelJSON.h"
#include "hints/HintPanel.h"
#include "panels/HintMenuPanel.h"
#include "panels/PuzzleSolvedPanel.h"
#include "panels/StorePanel.h"
#include "scenes/CustomGameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelEndScene.h"
#include "state/BoardSize.h"
#include "state/Fonts.h"
#include "state/Palette.h"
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

constexpr float levelTitleFontSize = 30.0f;
constexpr float tracedWordFontSize = 50.0f;
// The traced letters keep 10 points clear of each side of the screen.
constexpr float tracedWordMargin = 10.0f;

// The XP a solved custom board of `words` earns, by its size; none for a board of any other size.
int customBoardXp(const std::vector<std::string>& words) {
    struct SizeXp {
        BoardSize size;
        int xp;
    };
    constexpr SizeXp table[] = {{{3, 3}, 1}, {{4, 4}, 3}, {{5, 5}, 5}, {{6, 6}, 10}};
    std::size_t letters = 0;
    for (const std::string& word : words)
        letters += word.size();
    const std::optional<BoardSize> size = BoardSize::forLetterCount(letters);
    for (const SizeXp& entry : table) {
        if (size == entry.size)
            return entry.xp;
    }
    return 0;
}

} // namespace

engine::Scene* GameScene::createScene() {
    return sceneWith(create());
}

GameScene* GameScene::create() {
    return engine::initOrRelease(new GameScene(), &GameScene::init);
}

bool GameScene::init() {
    // The level beneath the panels, its background included: while a panel moves over a level that
    // stays still, the renderer draws the level once and shows that picture; while a finger traces,
    // it draws into the picture again only around the trace's end and the header's word.
    playField = engine::Node::create();
    playField->setName("playField");
    playField->setKeptAsPicture(true);
    if (!initFullScreen(backdropColour, playField))
        return false;
    const float width = contentSize().width;
    const float height = contentSize().height;
    playField->setContentSize(contentSize());
    addChild(playField);
    constants = Constants::getInstance();

    engine::ColorLayer* header =
        engine::ColorLayer::create(Palette::gameHeader, width, VisibleArea::getHeight(120));
    header->setPosition(0.0f, height - header->contentSize().height);
    header->setLayoutFrame(engine::Node::LayoutFrame::Box);
    playField->addChild(header);

    levelLabel = engine::Label::create("", Fonts::medium, tracedWordFontSize, Size(),
                                       engine::HorizontalAlignment::Center);
    if (!levelLabel)
        return false;
    levelLabel->setName("levelLabel");
    levelLabel->setAnchorPoint({0.5f, 0.6f});
    levelLabel->setTextColor(Palette::gameTitle);
    levelLabel->setPosition(width / 2, header->contentSize().height / 2);
    header->addChild(levelLabel);

    backIcon = engine::Sprite::createWithFrame("back_icon.png");
    if (!backIcon)
        return false;
    backIcon->setName("backIcon");
    backIcon->setLayoutFrame(engine::Node::LayoutFrame::Box);
    backIcon->setAnchorPoint({0.0f, 1.0f});
    backIcon->setPosition(VisibleArea::getWidth(20), height - VisibleArea::getHeight(25));
    playField->addChild(backIcon);
    backIconHome = backIcon->position();

    hintButton = CircleButton::create(100, Palette::fill(Palette::orange),
                                      Color4F{0.6431373f, 0.35686275f, 0.050980393f, 1.0f});
    hintButton->setName("hintButton");
    hintButton->setAsSingleText("?", Fonts::bold, 50, Color4B{125, 75, 5, 255});
    hintButton->setAnchorPoint({0.5f, 0.5f});
    const Size buttonSize = hintButton->boundingBox().size;
    hintButton->setPosition(width - VisibleArea::getWidth(2) - buttonSize.width / 2,
                            height - VisibleArea::getHeight(10) - buttonSize.height / 2);
    playField->addChild(hintButton);
    hintButtonHome = hintButton->position();

    grid = DynamicGrid::create();
    grid->setName("grid");
    playField->addChild(grid);

    hintPanel = HintPanel::create(Size(width - VisibleArea::getWidth(20), VisibleArea::getHeight(190)));
    hintPanel->setName("hintPanel");
    hintPanel->setAnchorPoint({0.0f, 0.0f});
    hintPanel->setPosition(VisibleArea::getWidth(10), VisibleArea::getHeight(10));
    playField->addChild(hintPanel);

    hintMenuPanel = HintMenuPanel::create();
    storePanel = StorePanel::create();
    puzzleSolvedPanel = PuzzleSolvedPanel::create();
    if (!hintMenuPanel || !storePanel || !puzzleSolvedPanel)
        return false;
    hintMenuPanel->setName("hintMenuPanel");
    addChild(hintMenuPanel);
    storePanel->setName("storePanel");
    addChild(storePanel);
    puzzleSolvedPanel->setName("puzzleSolvedPanel");
    addChild(puzzleSolvedPanel);

    loadGrid();
    directionHintShown = false;
    tutorial.start(*constants, this, grid, hintPanel);
    return true;
}

void GameScene::onEnter() {
    FullScreenLayer::onEnter();
    // A scene left in the moment between its last word and its panel leaves the gate closed; a new
    // board must take touches whatever came before it.
    constants->inputEnabled = true;
}

StoredValue* GameScene::progressData() {
    return constants->gameMode == 0 ? &constants->savedLevelGame : &constants->savedCustomGame;
}

void GameScene::restoreProgress(StoredValue& progress) {
    const std::string saved = progress.isEmpty() ? "" : progress.asString();
    if (!saved.empty() && Constants::progressFitsPuzzle(saved, words)) {
        const auto groups = Constants::split(saved, ',', Constants::EmptyLastPiece::Dropped);
        grid->loadSavedGame(groups, coords, words);
        hintPanel->makeToFit(words, 40);
        hintPanel->loadSavedGame(groups);
        return;
    }
    if (!saved.empty())
        engine::Log::warning("GameScene: dropped saved progress \"" + engine::Log::excerpt(saved) +
                             "\" under " + progress.key() + ", it does not fit the puzzle; dealing it fresh");
    hintPanel->makeToFit(words, 40);
    constants->setHintWordData(words, &progress);
}

void GameScene::loadGrid() {
    if (constants->gameMode == 0) {
        const int level = constants->currentLevelIndex.asInt();
        words = LevelJSON::getInstance()->getBoard(level);
        coords = LevelJSON::getInstance()->getCoord(level);
        grid->makeBoard(words, coords);
        showLevelTitle();
        restoreProgress(constants->savedLevelGame);
        if (FirstLevelTutorial::isDue(*constants))
            playArrowHintAfterDelay();
        return;
    }

    if (!constants->savedCustomBoard.isEmpty() &&
        !Constants::isValidCustomBoard(constants->savedCustomBoard.asString())) {
        engine::Log::warning("GameScene: dropped the saved custom board \"" +
                             engine::Log::excerpt(constants->savedCustomBoard.asString()) +
                             "\", it cannot be read; making a new one");
        engine::StoreBatch batch;
        constants->savedCustomBoard.setEmpty();
        constants->savedCustomGame.setEmpty();
        // A resumed board brings its own size; without it, deal the setup scene's first choice.
        const int columns = constants->customGameVariable.columns;
        if (columns < 4 || columns > 6 || constants->customGameVariable.rows != columns)
            constants->customGameVariable = CustomGameVariable(4, 4, false);
    }
    if (!constants->savedCustomBoard.isEmpty()) {
        constants->getCustomBoardData(words, coords);
        grid->makeBoard(words, coords);
        restoreProgress(constants->savedCustomGame);
    } else {
        grid->createNewGrid(constants->customGameVariable, words, coords);
        if (words.empty()) {
            // The generator has logged why; nothing is saved, so the next attempt starts afresh.
            engine::Log::error("GameScene: no custom board could be made");
            levelLabel->setString("");
            return;
        }
        grid->makeBoard(words, coords);
        hintPanel->makeToFit(words, 40);
        // A board is saved with its fresh progress, never without it.
        engine::StoreBatch batch;
        constants->setCustomBoardData(words, coords);
        constants->setHintWordData(words, &constants->savedCustomGame);
    }
    levelLabel->setString("");
}

void GameScene::showLevelTitle() {
    if (constants->gameMode != 0) {
        levelLabel->setString("");
        return;
    }
    levelLabel->setFontSize(levelTitleFontSize);
    levelLabel->setString("Level #" + std::to_string(constants->currentLevelIndex.asInt() + 1));
}

void GameScene::playArrowHintAfterDelay() {
    runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::Callback::create([this] { grid->showArrowHint(coords); })}));
}

void GameScene::slideHeaderIcons(bool out) {
    const float backShift = out ? -VisibleArea::getWidth(500) : 0.0f;
    const float buttonShift = out ? VisibleArea::getWidth(1000) : 0.0f;
    const engine::Easing easing = out ? engine::Easing::sineIn() : engine::Easing::sineOut();
    if (backIconSlide)
        backIcon->stopAction(backIconSlide.get());
    if (hintButtonSlide)
        hintButton->stopAction(hintButtonSlide.get());
    backIconSlide = backIcon->runAction(
        engine::MoveTo::create(0.2f, Vec2(backIconHome.x + backShift, backIconHome.y))->eased(easing));
    hintButtonSlide = hintButton->runAction(
        engine::MoveTo::create(0.2f, Vec2(hintButtonHome.x + buttonShift, hintButtonHome.y))->eased(easing));
}

bool GameScene::onTouchBegan(const engine::Touch& touch) {
    if (!constants->inputEnabled)
        return false;
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return false;
    const Vec2 location = *converted;
    if (tutorial.covers(location))
        return true;
    if (grid->checkTouchBegan(touch)) {
        levelLabel->setTextColor(Color4B::white());
        showTracedWord();
        slideHeaderIcons(true);
        return true;
    }
    if (WidgetParts::withinFingerReach(backIcon, location))
        return true;
    // While a direction hint is on show the "?" is hidden, and a hidden button takes no press.
    if (hintButton->isVisible() && hintButton->boundingBox().containsPoint(location)) {
        hintButton->touchBegan();
        return true;
    }
    return false;
}

void GameScene::showTracedWord() {
    // The screen rule for text that grows with the player's input: the font follows the room across the
    // visible width, so a trace over many tiles shrinks instead of running off the screen.
    const float room = contentSize().width - 2 * tracedWordMargin;
    float fontSize = tracedWordFontSize;
    levelLabel->setFontSize(fontSize);
    levelLabel->setString(grid->getCurrentWord());
    while (levelLabel->contentSize().width > room && fontSize > 10.0f) {
        fontSize = std::max(10.0f, std::floor(fontSize * room / levelLabel->contentSize().width));
        levelLabel->setFontSize(fontSize);
    }
}

void GameScene::onTouchMoved(const engine::Touch& touch) {
    grid->checkTouchMove(touch);
    // Only a trace writes the header: pressing the back icon or "?" and sliding off keeps the title.
    if (!grid->getCurrentWord().empty())
        showTracedWord();
    const std::optional<Vec2> location = convertToNodeSpace(touch.location);
    if (!location || !hintButton->boundingBox().containsPoint(*location))
        hintButton->touchEnded();
}

void GameScene::onTouchEnded(const engine::Touch& touch) {
    const std::optional<Vec2> converted = convertToNodeSpace(touch.location);
    if (!converted)
        return;
    const Vec2 location = *converted;
    if (tutorial.covers(location)) {
        tutorial.dismiss();
        return;
    }

    grid->checkTouchEnd(touch);
    if (!grid->getCurrentWord().empty()) {
        const std::string found = grid->checkIfPlayedWordInList(coords);
        if (!found.empty()) {
            const std::size_t foundIndex = grid->tracedPathIndex(coords).value_or(0);
            endDirectionHint();
            hintPanel->showFullString(found);
            grid->disableSelectedLetters();
            engine::SoundEffects::instance().play("sound/correct_spell.wav");
            if (grid->isAllLettersDisabled()) {
                constants->inputEnabled = false;
                puzzleSolved(static_cast<int>(found.size()));
            } else {
                levelLabel->setTextColor(Palette::gameTitle);
                showLevelTitle();
                constants->markWordFound(words, progressData(), foundIndex);
            }
        } else {
            engine::SoundEffects::instance().play("sound/wrong_spell.wav");
            grid->releaseSelectedLetters();
            levelLabel->setTextColor(Palette::gameTitle);
            showLevelTitle();
            if (directionHintShown)
                grid->showArrowHint(coords);
        }
        slideHeaderIcons(false);

        if (FirstLevelTutorial::isDue(*constants)) {
            playArrowHintAfterDelay();
            tutorial.traceEnded();
        }
    }

    if (WidgetParts::withinFingerReach(backIcon, location))
        onBack();
    if (hintButton->isVisible() && hintButton->boundingBox().containsPoint(location)) {
        hintButton->touchEnded();
        hintMenuPanel->open();
    }
}

void GameScene::onKeyReleased(engine::Key key) {
    if (key == engine::Key::Back)
        onBack();
}

void GameScene::onBack() {
    engine::SoundEffects::instance().play("sound/back.mp3");
    if (constants->gameMode != 0 && constants->savedCustomBoard.isEmpty()) {
        openCustomBoardSetup();
        return;
    }
    slideInScene(HomeScene::createScene(), Transition::From::Left);
}

void GameScene::puzzleSolved(int lastWordLength) {
    reward = 0;
    // The rewards and the end of the saved game go to the store in one write: a game killed at any
    // moment has all of them, or none and the puzzle still saved one word short.
    engine::StoreBatch batch;
    if (constants->gameMode == 0) {
        const int solved = constants->currentLevelIndex.asInt() + 1;
        constants->currentLevelIndex.asInt(solved);
        reward = static_cast<int>(solved / 10.0) + 1;
        const int xp = constants->currentXpCount.asInt() + reward;
        constants->currentXpCount.asInt(xp);
        Bridge::updateScore(xp);
        constants->savedLevelGame.setEmpty();
        if (solved >= constants->levelCount) {
            slideInScene(LevelEndScene::createScene(), Transition::From::Right);
            return;
        }
        // The hints that the puzzle-solved panel shows.
        constants->currentHintCount.asInt(constants->currentHintCount.asInt() +
                                          PuzzleSolvedPanel::hintsEarned(*constants));
    } else {
        reward = customBoardXp(words);
        const int xp = constants->currentXpCount.asInt() + reward;
        constants->currentXpCount.asInt(xp);
        Bridge::updateScore(xp);
        constants->currentHintCount.asInt(constants->currentHintCount.asInt() +
                                          PuzzleSolvedPanel::hintsEarned(*constants));
        constants->savedCustomGame.setEmpty();
        constants->savedCustomBoard.setEmpty();
    }
    const float delay = static_cast<float>(lastWordLength * 0.1 + 1.0);
    const int earned = reward;
    runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Callback::create([this, earned] { puzzleSolvedPanel->open(earned); })}));
}

void GameScene::beforeNextPuzzle() {
    const int level = constants->currentLevelIndex.asInt();
    words = LevelJSON::getInstance()->getBoard(level);
    coords = LevelJSON::getInstance()->getCoord(level);
    reloadBoard();
    constants->setHintWordData(words, &constants->savedLevelGame);
    showLevelTitle();
}

void GameScene::reloadBoard() {
    constants->inputEnabled = false;
    endDirectionHint();
    grid->remakeBoard(words, coords);
    hintPanel->destroy();
    hintPanel->makeToFit(words, 40);

    levelLabel->setTextColor(Palette::gameTitle);
    levelLabel->setScale(0.0f);
    levelLabel->runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::ScaleTo::create(0.2f, 1.0f)->eased(engine::Easing::backOut()),
         engine::Delay::create(0.3f), engine::Callback::create([this] { constants->inputEnabled = true; })}));
}

bool GameScene::canUseShowLetterHint() {
    return hintPanel->getEmptyLetterCount() > 0;
}

void GameScene::showLetterHint() {
    BoardCell letter;
    if (!hintPanel->showALetter(letter))
        return;
    constants->addHintWordData(words, progressData(), letter);
    engine::SoundEffects::instance().play("sound/letter_hint.wav");
}

void GameScene::showDirectionHint() {
    // The hint is on from this moment; only the hand waits, so a word found meanwhile ends it cleanly.
    endDirectionHint();
    directionHintShown = true;
    hintButton->setVisible(false);
    directionHintStart = runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::Callback::create([this] { grid->showArrowHint(coords); })}));
}

void GameScene::endDirectionHint() {
    if (directionHintStart) {
        stopAction(directionHintStart.get());
        directionHintStart.reset();
    }
    directionHintShown = false;
    hintButton->setVisible(true);
}

void GameScene::openStore() {
    storePanel->open();
}

void GameScene::openCustomBoardSetup() {
    slideInScene(CustomGameScene::createScene(), Transition::From::Left);
}
