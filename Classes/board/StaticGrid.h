#pragma once

#include "board/AbstractGrid.h"
#include "board/LetterTile.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/ColorLayer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class DrawNode;
class Sprite;
} // namespace engine

// The board of one puzzle on screen: lays out the letter tiles, lets the player trace a word across
// neighbouring tiles and draws the trace; what a finished trace means is the rules' to say
// (PuzzleProgress). Also consumes found words, restores found words from a saved game and plays the
// direction hint (a hand gliding along a word's path).
//
// Sizes itself in makeBoard: the visible width, and the visible height less the header (120 design
// points) and the hint panel (200), placed 200 design points above its parent's bottom.
//
// Puzzles are checked before any tile is made (Puzzle::problemWith): one that is not layable is refused
// with a log line and leaves the board empty (no tiles, nothing to trace).
class StaticGrid : public engine::ColorLayer, public AbstractGrid {
public:
    static StaticGrid* create();

    void makeBoard(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths) override;
    void remakeBoard(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths) override;
    bool checkTouchBegan(const engine::Touch& touch) override;
    void checkTouchMove(const engine::Touch& touch) override;
    void releaseSelectedLetters() override;
    void disableSelectedLetters() override;
    void loadSavedGame(std::vector<std::string> states, std::vector<std::vector<BoardCell>> paths,
                       std::vector<std::string> words) override;

    // Ends the trace without a word and without a sign on its tiles (a single tile, a right word in the
    // other spot, a word found already).
    void dropSelectedLetters();
    // Ends the trace of a bonus word: its tiles swell and settle back.
    void celebrateSelectedLetters();

    // Called at touch-end before the word is judged: the lift point counts as the trace's last move.
    void checkTouchEnd(const engine::Touch& touch);
    // The tiles of the trace, first touched first.
    std::vector<BoardCell> tracedCells() const;
    // Makes `cells` the trace in progress, as a finger tracing them would (empty: no trace, without the
    // wrong word's flash). False, changing nothing, unless they are free tiles, each a step from the one
    // before and none twice.
    bool setTrace(const std::vector<BoardCell>& cells);

    // Plays the direction hint along `path`, until the next trace begins or the board is rebuilt. Does
    // nothing for an empty path or one whose first tile is not free.
    void showArrowHint(const std::vector<BoardCell>& path);

    // The letters of the trace in progress; "" when nothing is traced.
    const std::string& getCurrentWord() const { return currentWord_; }
    bool isTracing() const { return tracing_; }

    std::int32_t getRows() const { return rows_; }
    std::int32_t getColumns() const { return columns_; }
    float getTileSize() const { return tileSize_; }
    // The tile at board coordinate (x, y), or null outside the board (or on an empty board).
    LetterTile* getTile(int x, int y) const;
    // The traced tiles, first touched first.
    const std::vector<engine::RefPtr<LetterTile>>& getSelection() const { return selection_; }

    // The parts, for the game scene's layout and for tests; null until a puzzle is made.
    engine::ColorLayer* getBoardLayer() const { return boardLayer_; }
    engine::DrawNode* getTraceNode() const { return traceNode_; }
    engine::Sprite* getHandIcon() const { return handIcon_; }

protected:
    StaticGrid() = default;
    bool initGrid();

    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;

private:
    // The tile under `worldPoint` that may follow `last` (any free tile when `last` is null).
    LetterTile* checkTouchInTile(engine::Vec2 worldPoint, const LetterTile* last) const;
    // Whether `worldPoint` lies inside the board's rectangle.
    bool isOnBoard(engine::Vec2 worldPoint) const;
    // Adds the tile under `worldPoint` to the trace, or cuts the trace back to it.
    void extendTraceAt(engine::Vec2 worldPoint);
    // Appends `tile` to the trace, selected, with the tick of its place in the trace.
    void addToTrace(LetterTile* tile);
    void deselectTouchInTile();
    // Empties the trace: no tile selected, no line, no word.
    void clearTrace();
    // Marks the tiles of `path` as hinted and no others (none when `path` is null).
    void markHintedPath(const std::vector<BoardCell>* path);
    void updateLabelTxt();
    void drawOverLine();

    // Removes every tile, the trace and the hand; the board is empty afterwards.
    void clearBoard();
    // The centre of a tile in the board's own space.
    engine::Vec2 tileCentre(const LetterTile* tile) const;
    bool isSelected(const LetterTile* tile) const;

    engine::ColorLayer* boardLayer_ = nullptr;
    engine::DrawNode* traceNode_ = nullptr;
    engine::Sprite* handIcon_ = nullptr;
    // tiles_[x][y] is the tile at coordinate (x, y); owned by the board layer.
    std::vector<std::vector<LetterTile*>> tiles_;
    float tileSize_ = 0.0f;
    std::vector<engine::RefPtr<LetterTile>> selection_;
    bool tracing_ = false;
    std::string currentWord_;
};
