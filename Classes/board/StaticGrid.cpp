/*
 * Lays a puzzle out as letter tiles, turns touches or given cells into a trace, and shows hints
 * and results on it. makeBoard() has to run first; loadSavedGame() can then take out the words
 * already found. A touch is matched to a tile by checkTouchInTile() and edits selection_, the
 * ordered list from which the current word, the drawn line and the traced cells are derived.
 * Nothing here judges the word: the caller reads it and ends the trace by releasing, dropping,
 * celebrating or disabling the selected letters.
 */
#include "board/StaticGrid.h"

#include "board/EntryTaps.h"
#include "rules/BoardSize.h"
#include "rules/Puzzle.h"
#include "state/VisibleArea.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <optional>

namespace {

const char* const handFrame = "hand_icon.png";
// A touch is tested as a circle of this radius, so it can also meet a tile from just outside the
// icon.
constexpr int touchRadius = 4;
constexpr engine::Color4F traceColor{0.0f, 0.0f, 0.0f, 0.2f};

void refuse(const std::string& why) {
    engine::Log::error("Board refused: " + why);
}

} // namespace

StaticGrid* StaticGrid::create() {
    return engine::initOrRelease(new StaticGrid(), &StaticGrid::initGrid);
}

bool StaticGrid::initGrid() {
    return initWithColor(engine::Color4B{0, 0, 0, 0});
}

void StaticGrid::makeBoard(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths) {
    // Whatever the board showed before goes first, so a board never holds two puzzles.
    clearBoard();

    const engine::Size visible = engine::Director::instance().visibleSize();
    // The board gets the height left between a strip of 200 below it and one of 120 above, both
    // passed through VisibleArea.
    setContentSize(engine::Size(visible.width,
                                visible.height - VisibleArea::getHeight(120) - VisibleArea::getHeight(200)));
    setPosition(0.0f, VisibleArea::getHeight(200));

    // Tested before anything is dealt. A refused puzzle leaves the board empty, with no rows or
    // columns, so touches find no tile.
    const std::string problem = Puzzle::problemWith(words, paths);
    if (!problem.empty()) {
        refuse(problem);
        return;
    }
    std::size_t letters = 0;
    for (const std::vector<BoardCell>& path : paths)
        letters += path.size();
    // Used without a test, so problemWith() must already have refused any letter count that has no
    // board size.
    const BoardSize size = *BoardSize::forLetterCount(letters);

    boardLayer_ = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0},
                                             contentSize().width - VisibleArea::getWidth(40),
                                             contentSize().height - VisibleArea::getHeight(40));
    boardLayer_->setPosition(VisibleArea::getWidth(20), VisibleArea::getHeight(20));
    addChild(boardLayer_);

    rows_ = size.rows;
    columns_ = size.columns;
    const engine::Size layer = boardLayer_->contentSize();
    // Tiles are square, so the tighter direction decides. A layer of 340 x 500 with 5 columns and
    // 6 rows allows 68 by 83, so tiles are 68 wide, with margins of 0 at the sides and 46 above
    // and below.
    const int cellHeight = static_cast<int>(layer.height / static_cast<float>(rows_));
    const int cellWidth = static_cast<int>(layer.width / static_cast<float>(columns_));
    tileSize_ = static_cast<float>(std::min(cellHeight, cellWidth));
    // The tiles form a block centred in the board layer.
    const int verticalMargin = static_cast<int>((layer.height - tileSize_ * static_cast<float>(rows_)) / 2);
    const int horizontalMargin =
        static_cast<int>((layer.width - tileSize_ * static_cast<float>(columns_)) / 2);

    // Indexed by column, then row. A cell that no path covers stays null, so readers have to test
    // for it.
    tiles_.assign(static_cast<std::size_t>(columns_),
                  std::vector<LetterTile*>(static_cast<std::size_t>(rows_), nullptr));
    // Each tile drops in at its own moment, so the board fills one tile at a time; the landings all
    // fall within a third of a second, so only a few of them tap at once.
    std::vector<float> delays;
    // Drawn in a pass of their own, because choosing the taps needs every moment at once. The
    // dealing loops below visit the cells in the same order, which lets `dealt` index both lists.
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = 0; j < paths[i].size(); ++j)
            delays.push_back(engine::Random::instance().realInRange(0.1f, 0.4f));
    // Delays can serve as landing times: each tile adds the same drop to its delay, and only the
    // differences between landings count.
    const std::vector<bool> taps = audibleEntryTaps(delays, LetterTile::landTapSeconds, 3);
    std::size_t dealt = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = 0; j < paths[i].size(); ++j) {
            const BoardCell p = paths[i][j];
            LetterTile* tile = LetterTile::create(words[i].substr(j, 1), tileSize_);
            if (!tile) {
                refuse("a letter tile could not be made");
                // The tiles dealt so far are children of the layer and go with it, so no
                // half-filled board remains.
                clearBoard();
                return;
            }
            tile->setCoordinate(p.x, p.y);
            tile->setPosition(static_cast<float>(horizontalMargin) + tileSize_ * static_cast<float>(p.x),
                              static_cast<float>(verticalMargin) + tileSize_ * static_cast<float>(p.y));
            tile->startEnterAnimation(delays[dealt], taps[dealt]);
            ++dealt;
            boardLayer_->addChild(tile);
            tiles_[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)] = tile;
        }
    }

    traceNode_ = engine::DrawNode::create();
    traceNode_->setOpacity(100);
    // Added to the grid after the board layer, so the line lies over the tiles. Its coordinates
    // are therefore the grid's, not the layer's.
    addChild(traceNode_);

    handIcon_ = engine::Sprite::createWithFrame(handFrame);
    if (handIcon_) {
        // The point placed on a tile's centre is on the picture's top edge, a little left of its
        // middle, so the hand hangs below that centre.
        handIcon_->setAnchorPoint(engine::Vec2(0.4f, 1.0f));
        handIcon_->setVisible(false);
        addChild(handIcon_);
    } else {
        engine::Log::warning("Board: no hand picture, the direction hint will not show");
    }
}

void StaticGrid::remakeBoard(std::vector<std::string> words, std::vector<std::vector<BoardCell>> paths) {
    makeBoard(std::move(words), std::move(paths));
}

void StaticGrid::clearBoard() {
    // The trace holds counted references to tiles, so it is emptied before the layer lets go of
    // them. tiles_ holds bare pointers that must not outlive the layer's children and is emptied
    // below. Nulling each node pointer makes a second call harmless and lets the other methods
    // test for an empty board.
    selection_.clear();
    tracing_ = false;
    currentWord_.clear();
    if (boardLayer_) {
        boardLayer_->removeAllChildren();
        boardLayer_->removeFromParent();
        boardLayer_ = nullptr;
    }
    if (traceNode_) {
        traceNode_->removeFromParent();
        traceNode_ = nullptr;
    }
    if (handIcon_) {
        handIcon_->removeFromParent();
        handIcon_ = nullptr;
    }
    tiles_.clear();
    rows_ = 0;
    columns_ = 0;
    tileSize_ = 0.0f;
}

LetterTile* StaticGrid::getTile(int x, int y) const {
    // Takes any coordinate: off the board, on an empty board or in an unfilled cell, the answer is
    // nullptr. The sign is tested before the casts to an unsigned type.
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= tiles_.size())
        return nullptr;
    const std::vector<LetterTile*>& column = tiles_[static_cast<std::size_t>(x)];
    return static_cast<std::size_t>(y) < column.size() ? column[static_cast<std::size_t>(y)] : nullptr;
}

LetterTile* StaticGrid::checkTouchInTile(engine::Vec2 worldPoint, const LetterTile* last) const {
    // Scans from the bottom row up and from left to right, so a touch circle that meets two tiles
    // takes the lower one, or the left one within a row.
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) {
            LetterTile* tile = getTile(x, y);
            if (!tile || tile->isDisabled())
                continue;
            if (tile->containsPoint(worldPoint, touchRadius)) {
                // The first tile hit decides, even if a later one would also be hit.
                if (last && !tile->isAdjacent(last))
                    return nullptr;
                return tile;
            }
        }
    }
    return nullptr;
}

bool StaticGrid::isSelected(const LetterTile* tile) const {
    return std::any_of(selection_.begin(), selection_.end(),
                       [tile](const engine::RefPtr<LetterTile>& selected) { return selected.get() == tile; });
}

bool StaticGrid::checkTouchBegan(const engine::Touch& touch) {
    // No last tile is given, because a trace may start anywhere on the board.
    LetterTile* tile = checkTouchInTile(touch.location, nullptr);
    if (!tile) {
        tracing_ = false;
        return false;
    }
    selection_.clear();
    addToTrace(tile);
    updateLabelTxt();
    tracing_ = true;
    drawOverLine();
    // A running direction hint stops as soon as the player starts tracing.
    if (handIcon_) {
        handIcon_->stopAllActions();
        handIcon_->setVisible(false);
    }
    // The first tile is already selected here, so losing its hint does not change its colour.
    markHintedPath(nullptr);
    return true;
}

void StaticGrid::checkTouchMove(const engine::Touch& touch) {
    if (!tracing_ || !isOnBoard(touch.location))
        return;
    // The previous location is tested: where the finger was at the move before this one.
    extendTraceAt(touch.previousLocation);
}

// Leaves the trace standing, so the caller can still read the word and the cells before ending it.
void StaticGrid::checkTouchEnd(const engine::Touch& touch) {
    // The tile under the lifting finger counts as the last move, so it is never dropped.
    if (tracing_ && isOnBoard(touch.location))
        extendTraceAt(touch.location);
}

bool StaticGrid::isOnBoard(engine::Vec2 worldPoint) const {
    // Sliding off the board leaves the trace as it is.
    if (!parent())
        return boundingBox().containsPoint(worldPoint);
    // The grid's bounding box is in its parent's space, so the point is taken there first. One
    // that cannot be converted counts as off the board.
    const std::optional<engine::Vec2> inParent = parent()->convertToNodeSpace(worldPoint);
    return inParent && boundingBox().containsPoint(*inParent);
}

void StaticGrid::extendTraceAt(engine::Vec2 worldPoint) {
    const LetterTile* last = selection_.empty() ? nullptr : selection_.back().get();
    // Only a neighbour of the last tile can come back. A finger resting on the last tile gets
    // nullptr, as a tile is not its own neighbour, and the trace stays as it is.
    LetterTile* hit = checkTouchInTile(worldPoint, last);
    if (!hit || hit == last)
        return;

    if (!isSelected(hit)) {
        addToTrace(hit);
    } else {
        // Back onto a tile of the trace: cut the trace back so that it ends there.
        auto from = std::find_if(selection_.begin(), selection_.end(),
                                 [hit](const engine::RefPtr<LetterTile>& tile) { return tile.get() == hit; });
        // The tile gone back to is cut as well and then added again, which plays the sound of its
        // place. With C, A, T, S traced and the finger back on T, both T and S go and T returns as
        // the third tile.
        for (auto it = from; it != selection_.end(); ++it)
            (*it)->setSelected(false);
        selection_.erase(from, selection_.end());
        addToTrace(hit);
    }
    updateLabelTxt();
    drawOverLine();
}

void StaticGrid::addToTrace(LetterTile* tile) {
    selection_.emplace_back(tile);
    tile->setSelected(true);
    // The tile is already in the list, so the size less one is its place, 0 for the first.
    engine::SoundEffects::instance().play(LetterTile::selectSound(selection_.size() - 1));
}

void StaticGrid::updateLabelTxt() {
    currentWord_.clear();
    for (const engine::RefPtr<LetterTile>& tile : selection_)
        currentWord_ += tile->getLetter();
}

engine::Vec2 StaticGrid::tileCentre(const LetterTile* tile) const {
    // The tile's box is in the board layer's space; adding the layer's position gives grid
    // coordinates, which the trace line and the hand both use.
    return tile->boundingBox().center() + boardLayer_->position();
}

void StaticGrid::drawOverLine() {
    if (!traceNode_)
        return;
    traceNode_->clear();
    // Starts at the second tile, since each segment joins a tile to the one before it. A trace of
    // one tile draws nothing.
    for (std::size_t i = 1; i < selection_.size(); ++i) {
        traceNode_->drawSegment(tileCentre(selection_[i - 1].get()), tileCentre(selection_[i].get()),
                                tileSize_ * 0.1f, traceColor);
    }
}

std::vector<BoardCell> StaticGrid::tracedCells() const {
    std::vector<BoardCell> cells;
    cells.reserve(selection_.size());
    for (const engine::RefPtr<LetterTile>& tile : selection_)
        cells.push_back(tile->cell());
    return cells;
}

void StaticGrid::deselectTouchInTile() {
    for (const engine::RefPtr<LetterTile>& tile : selection_) {
        // Started before the deselection, so setSelected(false) finds the wrong flash under way
        // and keeps its cross. The list itself is left for the caller to clear.
        tile->startWrongTileAnimation();
        tile->setSelected(false);
    }
}

bool StaticGrid::setTrace(const std::vector<BoardCell>& cells) {
    std::vector<LetterTile*> tiles;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        LetterTile* tile = getTile(cells[i].x, cells[i].y);
        // Every cell is tested before anything changes, so a false result leaves the old trace
        // untouched. Refused are empty cells, solved tiles, steps between tiles that do not touch,
        // and repeats. An empty list passes and ends the trace.
        if (!tile || tile->isDisabled() || (i > 0 && !tile->isAdjacent(tiles.back())) ||
            std::find(tiles.begin(), tiles.end(), tile) != tiles.end())
            return false;
        tiles.push_back(tile);
    }
    // What the new trace shares with the old one stays selected; only new tiles sound.
    std::size_t kept = 0;
    // Counts the shared start: going from A, B, C to A, B, D keeps two tiles, deselects C and
    // selects D.
    while (kept < selection_.size() && kept < tiles.size() && selection_[kept].get() == tiles[kept])
        ++kept;
    for (std::size_t i = kept; i < selection_.size(); ++i)
        selection_[i]->setSelected(false);
    selection_.resize(kept);
    for (std::size_t i = kept; i < tiles.size(); ++i) {
        selection_.emplace_back(tiles[i]);
        tiles[i]->setSelected(true);
    }
    // tracing_ still holds the earlier state here, so the hint is stopped when a trace starts and
    // not each time it changes. The flag must be updated after this test.
    if (!selection_.empty() && !tracing_) {
        // As a finger's trace does, a new one stops the direction hint on show.
        if (handIcon_) {
            handIcon_->stopAllActions();
            handIcon_->setVisible(false);
        }
        markHintedPath(nullptr);
    }
    tracing_ = !selection_.empty();
    updateLabelTxt();
    drawOverLine();
    return true;
}

void StaticGrid::releaseSelectedLetters() {
    // The flash walks the selection, so it has to come before clearTrace() empties it.
    deselectTouchInTile();
    clearTrace();
}

void StaticGrid::dropSelectedLetters() {
    // Ends the trace without any flash or swell; the tiles stay in play.
    for (const engine::RefPtr<LetterTile>& tile : selection_)
        tile->setSelected(false);
    clearTrace();
}

void StaticGrid::celebrateSelectedLetters() {
    for (const engine::RefPtr<LetterTile>& tile : selection_) {
        // The tiles swell but are not disabled, so they can be traced again for another word.
        tile->startBonusTileAnimation();
        tile->setSelected(false);
    }
    clearTrace();
}

void StaticGrid::clearTrace() {
    // Emptied before drawOverLine(), which redraws from this list and so only wipes the old line.
    selection_.clear();
    tracing_ = false;
    drawOverLine();
    currentWord_.clear();
}

void StaticGrid::disableSelectedLetters() {
    // The found word's tiles fall out one after another, 0.1 s apart.
    double delay = 0.3;
    for (const engine::RefPtr<LetterTile>& tile : selection_) {
        // Three tiles wait 0.3, 0.4 and 0.5 s, but each is disabled at once, so none can be traced
        // while it waits to fall.
        tile->disableWithAnimate(static_cast<float>(delay));
        delay += 0.1;
    }
    selection_.clear();
    tracing_ = false;
    currentWord_.clear();
    if (traceNode_)
        traceNode_->clear();
}

void StaticGrid::loadSavedGame(std::vector<std::string> states, std::vector<std::vector<BoardCell>> paths,
                               std::vector<std::string>) {
    if (states.size() > paths.size())
        engine::Log::warning("Saved game has " + std::to_string(states.size()) + " words, the board " +
                             std::to_string(paths.size()) + "; the extra ones are ignored");
    // Words beyond the shorter list are left alone: surplus states are ignored, and paths without
    // a state stay in play.
    const std::size_t count = std::min(states.size(), paths.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& state = states[i];
        // A word counts as found only if it has marks and each one is '2': "222" is found, while
        // "221" and an empty state are not.
        const bool found = !state.empty() && state.find_first_not_of('2') == std::string::npos;
        if (!found)
            continue;
        // A length that does not match leaves the whole word in play instead of taking out part of
        // it.
        if (state.size() != paths[i].size()) {
            engine::Log::warning("Saved game: word " + std::to_string(i) + " has " +
                                 std::to_string(state.size()) + " marks for " +
                                 std::to_string(paths[i].size()) + " tiles; left as not found");
            continue;
        }
        for (const BoardCell& p : paths[i]) {
            if (LetterTile* tile = getTile(p.x, p.y))
                tile->disable();
        }
    }
}

void StaticGrid::showArrowHint(const std::vector<BoardCell>& path) {
    if (!handIcon_ || path.empty())
        return;
    const LetterTile* first = getTile(path.front().x, path.front().y);
    if (!first || first->isDisabled())
        return;

    engine::Sprite* hand = handIcon_;
    // Positions are worked out once, when the hint is built, and kept as values in the steps.
    const engine::Vec2 start = tileCentre(first);
    std::vector<engine::TimedAction*> steps;
    steps.push_back(engine::Callback::create([hand, start] {
        hand->setVisible(true);
        hand->setPosition(start);
    }));
    // A path of four tiles gives three moves of 0.5 s; the hand then hides for 0.5 s, so a round
    // takes 2 s before it repeats.
    for (std::size_t j = 1; j < path.size(); ++j) {
        if (const LetterTile* tile = getTile(path[j].x, path[j].y))
            steps.push_back(engine::MoveTo::create(0.5f, tileCentre(tile)));
    }
    steps.push_back(engine::Callback::create([hand] { hand->setVisible(false); }));
    steps.push_back(engine::Delay::create(0.5f));

    // Without this an earlier hint would go on moving the same hand along its own path.
    handIcon_->stopAllActions();
    handIcon_->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    markHintedPath(&path);
}

void StaticGrid::markHintedPath(const std::vector<BoardCell>* path) {
    // All hints are taken off first, so a new path replaces the old one. A null path stops after
    // this step and just clears the board's hints.
    for (const std::vector<LetterTile*>& column : tiles_) {
        for (LetterTile* tile : column) {
            if (tile)
                tile->setHinted(false);
        }
    }
    if (!path)
        return;
    for (const BoardCell& p : *path) {
        if (LetterTile* tile = getTile(p.x, p.y))
            tile->setHinted(true);
    }
}
