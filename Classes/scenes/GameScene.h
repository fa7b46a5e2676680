#pragma once

#include "hints/IHint.h"
#include "panels/IHintMenuPanelOwner.h"
#include "panels/IPuzzleSolvedPanelOwner.h"
#include "rules/CalendarDate.h"
#include "rules/Economy.h"
#include "rules/PuzzleProgress.h"
#include "scenes/FirstLevelTutorial.h"
#include "scenes/FullScreenLayer.h"
#include "state/SaveData.h"
#include "state/StoredValue.h"

#include "engine/core/RefPtr.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class CircleButton;
class DynamicGrid;
class HintPanel;
class HintMenuPanel;
class PuzzleSolvedPanel;
class StorePanel;
namespace engine {
class Action;
class Label;
class Scene;
class Sprite;
} // namespace engine

// Where the player plays: the 170 levels in order (play mode 0) or a custom board (play mode 1). Owns the
// board, the hint panel below it, a header with the level label, the back icon and the "?" button, and
// the hint menu and puzzle-solved panels. A view of the puzzle in play (a PuzzleProgress): hands every
// finished trace to it and shows the verdict, saves the progress after every change, runs the first
// level's tutorial, credits XP and hints and deals the next puzzle.
class GameScene : public FullScreenLayer,
                  public IHint,
                  public IHintMenuPanelOwner,
                  public IPuzzleSolvedPanelOwner {
public:
    static engine::Scene* createScene();
    static GameScene* create();
    // The game scene of the running scene, if that is one (for the runner's tools).
    static const GameScene* onStage();

    // Deals the scene's first puzzle: the level of the stored index (resuming its saved progress) or the
    // custom board (the saved one, else a new one).
    void loadGrid();
    // The last word is found; `lastWordLength` letters long, it sets how long the tiles keep falling
    // before the puzzle-solved panel opens.
    void puzzleSolved(int lastWordLength);
    // Called by the puzzle-solved panel as it closes in level play: deals the next level.
    void beforeNextPuzzle() override;
    // Deals the puzzle in play into the board and the hint panel; touches wait until they are in.
    void reloadBoard();
    // Shows the stored hint count on the "?" button's badge (after the store or the hint menu changed it).
    void updateHint() override;
    // True while a letter of the puzzle is still hidden in the hint panel.
    bool canUseShowLetterHint() override;
    // Reveals one random hidden letter and saves it. The hint menu has taken the cost.
    void showLetterHint() override;
    // Plays the direction of the first word not yet found, until the next word is found. The hint menu has
    // taken the cost.
    void showDirectionHint() override;
    // Opens the store panel (from the hint menu's "GET MORE HINTS").
    void openStore() override;
    // Leaves for the home scene, or for the custom board setup after a solved custom board.
    void onBack() override;
    float wordPanelTop() const override;

    void onEnter() override;
    void onExit() override;

    // The puzzle's name in the puzzle-solved panel: the level's theme, the day's theme and date, or a
    // custom board's size and difficulty.
    std::string puzzleName() const override;
    // The board on screen in the saved custom board's text form (its difficulty flag: easy but on a
    // hard custom board); empty while there is none.
    std::string boardText() const;

    // Keyboard play: a typed letter extends the trace along free tiles (the hidden word it begins, where
    // there is one), Backspace takes one back, Return judges the trace as a lifted finger would (or takes
    // the tutorial's overlay away), Escape drops it, "?" opens the hint menu. Each returns whether it used
    // the key.
    bool typeLetter(char letter);
    bool eraseLetter();
    bool finishTypedTrace();
    bool dropTrace();
    bool openHintMenu();

    // Read by tests and the hint menu.
    int getHelpStep() const { return tutorial_.step(); }
    // What the rules made of the last finished trace in any game scene, as scripts name it
    // (verdictName); "none" before any.
    static const std::string& lastVerdict();
    bool isDirectionHintShown() const { return directionHintShown_; }

protected:
    GameScene() = default;
    bool init();

private:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void takeBoardTraces();
    bool traceBegan(const engine::Touch& touch);
    void traceMoved(const engine::Touch& touch);
    void traceEnded(const engine::Touch& touch);
    void onKeyReleased(engine::Key key) override;
    // A finger on the board or letters typed.
    bool traceUnderWay() const override;
    // While the puzzle is in play: not once it is solved (its panel credits and deals on), nor while a
    // board is being dealt.
    bool canRemake() const override;
    // The font base of the hint panel's slots for the visible area's shape.
    static int slotFontBase();
    // The puzzle from its saved progress (always current), with a direction hint on show, the menu or
    // store open again and the first level's rules still over the board.
    engine::Scene* remake() override;

    // Judges the trace on the board, as the finger lifts or Return is pressed, and shows the verdict.
    void judgeTrace();
    // Shows the saved `progress` of the puzzle just laid out, or saves a fresh one. A save that does not
    // fit the puzzle is dropped (logged), so a board is never half restored.
    void restoreProgress(StoredValue& progress);
    // The header back to "Level #" and the level number, or empty on a custom board.
    void showLevelTitle();
    // Tells a screen reader which puzzle is on the board and how long its words are.
    void announcePuzzle();
    // The back icon and the "?" button slide off while a word is traced, and back when it ends.
    void slideHeaderIcons(bool out);
    // The header shows the letters being traced, in a smaller font when a long trace would not fit.
    void showTracedWord();
    // Shows `text` in the header's font size for the title, or smaller when it would not fit.
    void fitHeaderText(const std::string& text, float fontSize);
    // The header says `text` (white, at `fontSize` or smaller to fit) for `seconds`, then shows the
    // level's title again.
    void showHeaderMessage(const std::string& text, float fontSize, float seconds);
    // Answers a finished trace of `traced` letters as the rules judged it: on the board, in the header
    // and to the ear.
    void answerTrace(const JudgedTrace& judged, const std::string& traced);
    void wordFound(std::size_t word);
    void bonusWordFound(const std::string& word);
    // The bonus words found on the board in play: their saved form, and the small counter that shows
    // how many (with the title only: a trace or a message takes the header's whole width).
    StoredValue* bonusWordsData();
    void showBonusCounter(bool shown);
    // The puzzle in play becomes `puzzle`, nothing found, every everyday word a bonus word.
    void startProgress(Puzzle puzzle);
    // The progress string of the puzzle being played.
    StoredValue* progressData();
    // Makes `words` on `paths` the puzzle in play, nothing found, and lays out its tiles.
    void dealPuzzle(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths);
    // Deals today's daily board, resuming today's saved one; a board saved another day is let go.
    void loadDailyBoard();
    // Adds the time since the daily board was last timed to its saved seconds.
    void saveDailyTime();
    // The daily board is solved: its time and hints, the streak, and the XP of its first solve today.
    void recordDailySolve();
    // A hint bought on the daily board counts in its result.
    void countDailyHint();
    // Plays the direction hint along the first word not yet found.
    void showArrowHintOnNextWord();
    void playArrowHintAfterDelay();
    // Stops a direction hint on show or about to start, and brings "?" back.
    void endDirectionHint();
    // Replaces this scene with the custom board setup scene.
    void openCustomBoardSetup();

    // Everything but the panels (and the tutorial's overlay): the background, header, board and hints.
    engine::Node* playField_ = nullptr;
    DynamicGrid* grid_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* bonusCounter_ = nullptr;
    // The header message on show, until the title comes back.
    engine::RefPtr<engine::Action> headerMessage_;
    HintPanel* hintPanel_ = nullptr;
    engine::Sprite* backIcon_ = nullptr;
    CircleButton* hintButton_ = nullptr;
    engine::Label* hintCountLabel_ = nullptr; // on a badge at the "?" button's lower left
    PuzzleProgress progress_;
    SaveData* saveData_ = nullptr;
    FirstLevelTutorial tutorial_;
    StorePanel* storePanel_ = nullptr;
    HintMenuPanel* hintMenuPanel_ = nullptr;
    PuzzleSolvedPanel* puzzleSolvedPanel_ = nullptr;
    bool directionHintShown_ = false;
    // The letters typed for the trace on the board; empty while a finger traces.
    std::string typed_;
    // The delayed start of the direction hint's hand, while it waits.
    engine::RefPtr<engine::Action> directionHintStart_;
    std::int32_t reward_ = 0;
    // The daily board's theme and day, and since when this scene has been timing it.
    std::string dailyTheme_;
    CalendarDate dailyDate_;
    std::chrono::steady_clock::time_point dailyTimedSince_;
    // Bonus words: how many the player has found (each once a board; every Economy::bonusWordsPerHint
    // earn a hint), and those of the unfinished level, custom board and daily board.
    StoredValue bonusWordCount_{"BONUS_WORD_COUNT", 0, Economy::maxCount};
    StoredValue savedLevelBonus_{"SAVED_LEVEL_BONUS"};
    StoredValue savedCustomBonus_{"SAVED_CUSTOM_BONUS"};
    StoredValue savedDailyBonus_{"SAVED_DAILY_BONUS"};

    // Where the header icons rest, and the slides under way, so a quick new trace cannot push them off.
    engine::Vec2 backIconHome_;
    engine::Vec2 hintButtonHome_;
    engine::RefPtr<engine::Action> backIconSlide_;
    engine::RefPtr<engine::Action> hintButtonSlide_;
};
