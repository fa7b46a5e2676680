// The board and the hint panel as the game scene shows them, drawn offscreen at 640 x 960 with the
// game's own art: a 5 x 5 board with one word found and a second word being traced, and hint rows with
// revealed letters. Writes board_mid_trace.png into the working directory for a look by eye.
#include "OffscreenGl.h"

#include "board/DynamicGrid.h"
#include "content/WordLists.h"
#include "hints/HintPanel.h"
#include "state/VisibleArea.h"
#include "support/StageHarness.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/render/GlError.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using engine::Vec2;

// Hue tests on a pixel: the art shades the tile colours, so only their character is checked.
bool looksYellow(Color4B c) {
    return c.r > 180 && c.g > 120 && c.b + 100 < c.r;
}
bool looksViolet(Color4B c) {
    return c.b > c.r + 40 && c.b > c.g + 80;
}
bool looksGreen(Color4B c) {
    return c.g > c.r + 60 && c.g > c.b + 60;
}
int brightness(Color4B c) {
    return c.r + c.g + c.b;
}

// The game scene's backdrop and header bar, a new 5 x 5 board on it and its hint rows, at 640 x 960
// with the game's HD art.
struct BoardScene {
    engine::Scene* scene = nullptr;
    engine::ColorLayer* backdrop = nullptr;
    DynamicGrid* board = nullptr;
    HintPanel* hints = nullptr;
    std::vector<std::string> words;
    std::vector<std::vector<BoardCell>> paths;

    Vec2 centreOf(BoardCell p) const {
        const LetterTile* tile = board->getTile(p.x, p.y);
        return tile->convertToWorldSpace(Vec2(tile->side() / 2.0f, tile->side() / 2.0f));
    }
};

void makeBoardScene(tilecrest_test::StageHarness& stage, WordLists& dictionary, BoardScene& made) {
    stage.director().setContentScaleFactor(1024.0f / 960.0f);
    engine::SpriteFrameCache::instance().clear();
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
    tilecrest_test::OffscreenGl::instance().renderer().textures().clear();

    made.scene = engine::Scene::create();
    made.backdrop = engine::ColorLayer::create({114, 87, 100, 255}, 640, 960);
    made.scene->addChild(made.backdrop);
    if (engine::Sprite* background = engine::Sprite::create("res/HD/bg.png")) {
        background->setPosition(320, 480);
        background->setScale(640 / background->contentSize().width, 960 / background->contentSize().height);
        made.backdrop->addChild(background);
    }
    made.backdrop->addChild(engine::ColorLayer::create({71, 20, 23, 255}, 640, VisibleArea::getHeight(120)));
    made.backdrop->children().back()->setPosition(0, 960 - VisibleArea::getHeight(120));
    stage.run(made.scene);

    dictionary.init(0);
    dictionary.initCommon();
    made.board = DynamicGrid::create();
    made.board->setDictionary(&dictionary);
    made.backdrop->addChild(made.board);
    made.hints = HintPanel::create({640 - VisibleArea::getWidth(20), VisibleArea::getHeight(190)});
    made.hints->setPosition(VisibleArea::getWidth(10), VisibleArea::getHeight(10));
    made.backdrop->addChild(made.hints);

    engine::Random::instance().seed(7);
    made.board->createNewGrid(CustomGameVariable(5, 5, true), made.words, made.paths);
    ASSERT_GE(made.words.size(), 3u);
    made.board->makeBoard(made.words, made.paths);
    made.hints->make(made.words, 40);
    stage.step(1.0f);
}

class BoardShotTest : public ::testing::Test {
protected:
    BoardShotTest() : stage_({640.0f, 960.0f}) {}

    void SetUp() override {
        ASSERT_TRUE(gl().ready());
        glErrorsBefore_ = engine::GlError::errorCount();
        makeBoardScene(stage_, dictionary_, made_);
    }
    void TearDown() override {
        EXPECT_EQ(engine::GlError::errorCount(), glErrorsBefore_) << "GL errors were logged";
        engine::AutoreleasePool::instance().drain();
        engine::SpriteFrameCache::instance().clear();
    }
    static tilecrest_test::OffscreenGl& gl() { return tilecrest_test::OffscreenGl::instance(); }

    tilecrest_test::StageHarness stage_;
    WordLists dictionary_;
    BoardScene made_;
    int glErrorsBefore_ = 0;
};

TEST_F(BoardShotTest, FiveByFiveBoardMidTraceWithRevealedHints) {
    tilecrest_test::StageHarness& stage = stage_;
    const BoardScene& made = made_;
    engine::Scene* scene = made.scene;
    DynamicGrid* board = made.board;
    HintPanel* hints = made.hints;
    const std::vector<std::string>& words = made.words;
    const std::vector<std::vector<BoardCell>>& paths = made.paths;

    auto centreOf = [&](BoardCell p) { return made.centreOf(p); };
    auto traceAlong = [&](const std::vector<BoardCell>& tiles) {
        engine::Touch touch;
        touch.location = touch.previousLocation = centreOf(tiles.front());
        ASSERT_TRUE(board->checkTouchBegan(touch));
        for (std::size_t i = 1; i < tiles.size(); ++i) {
            touch.location = touch.previousLocation = centreOf(tiles[i]);
            board->checkTouchMove(touch);
        }
    };

    // The first word is found; two letter hints are used; the second word is traced half-way.
    traceAlong(paths[0]);
    ASSERT_EQ(board->tracedCells(), paths[0]);
    hints->showFullString(words[0]);
    board->disableSelectedLetters();
    BoardCell revealed;
    hints->showALetter(revealed);
    hints->showALetter(revealed);
    stage.step(2.0f);
    const std::vector<BoardCell> halfWay(paths[1].begin(), paths[1].begin() + 3);
    traceAlong(halfWay);
    EXPECT_EQ(board->getCurrentWord(), words[1].substr(0, 3));
    stage.step(0.1f);

    const engine::FramePixels frame = tilecrest_test::OffscreenGl::instance().draw(*scene);
    std::string error;
    EXPECT_TRUE(frame.savePng("board_mid_trace.png", error)) << error;
    auto pixel = [&](Vec2 design) {
        return frame.at(static_cast<int>(design.x), frame.height() - 1 - static_cast<int>(design.y));
    };
    // Probe a fifth of a tile left of each centre and a little up, clear of the letter and inside the
    // traced tiles' ring.
    const float side = board->getTileSize();
    auto probe = [&](BoardCell p) { return pixel(centreOf(p) + Vec2(-side * 0.2f, side * 0.22f)); };
    for (const BoardCell& p : halfWay)
        EXPECT_TRUE(looksViolet(probe(p))) << "traced tile " << p.x << ", " << p.y;
    EXPECT_TRUE(looksYellow(probe(paths[2][0]))) << "free tile";
    // A found word's tile shows only its white overlay.
    const Color4B used = probe(paths[0][0]);
    EXPECT_FALSE(looksYellow(used) || looksGreen(used) || looksViolet(used)) << "used tile";
    // The found word's hint slots are green.
    const HintLetter* slot = hints->getStrings()[0]->getL(0);
    const Vec2 slotProbe =
        slot->convertToWorldSpace(Vec2(slot->contentSize().width * 0.25f, slot->contentSize().height * 0.7f));
    EXPECT_TRUE(looksGreen(pixel(slotProbe))) << "revealed hint slot";

    // The trace line darkens the gap between the first two traced tiles: the same pixel without it is
    // brighter.
    const Vec2 between = (centreOf(halfWay[0]) + centreOf(halfWay[1])) / 2.0f;
    const int withLine = brightness(pixel(between));
    board->getTraceNode()->clear();
    const engine::FramePixels withoutTrace = tilecrest_test::OffscreenGl::instance().draw(*scene);
    const int withoutLine = brightness(withoutTrace.at(
        static_cast<int>(between.x), withoutTrace.height() - 1 - static_cast<int>(between.y)));
    EXPECT_LT(withLine, withoutLine) << "trace line";
}

// A finger going back and forth over a board kept as a picture, one move a frame: each frame the picture
// is drawn again only where the trace and its last tile changed, and must show what drawing the board
// whole shows. (Where a piece lands in a call of another shader variant than in the whole drawing, a
// channel may round the other way: hence the one step allowed.)
TEST_F(BoardShotTest, ATraceMovingOverTheKeptBoardShowsWhatDrawingItWholeShows) {
    const BoardScene& made = made_;
    made.backdrop->setKeptAsPicture(true);
    std::string error;
    std::unique_ptr<engine::GlRenderer> wholeRenderer = engine::GlRenderer::create(error);
    ASSERT_TRUE(wholeRenderer) << error;
    const auto drawnWhole = [&] {
        made.backdrop->setKeptAsPicture(false);
        engine::FramePixels frame = gl().drawWith(*wholeRenderer, *made.scene);
        made.backdrop->setKeptAsPicture(true);
        return frame;
    };

    const std::vector<BoardCell>& path = made.paths[0];
    engine::Touch touch;
    const auto moveTo = [&](BoardCell tile) {
        touch.location = touch.previousLocation = made.centreOf(tile);
        made.board->checkTouchMove(touch);
    };
    touch.location = touch.previousLocation = made.centreOf(path[0]);
    ASSERT_TRUE(made.board->checkTouchBegan(touch));
    moveTo(path[1]);
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        moveTo(path[frame % 2 == 0 ? 2 : 1]);
        stage_.step(1.0f / 60.0f);
        const engine::FramePixels fromPicture = gl().draw(*made.scene);
        const float repainted = gl().renderer().repaintedPixelsLastFrame();
        if (frame >= 4) {
            EXPECT_EQ(gl().renderer().keptPicturesShownLastFrame(), 1);
            EXPECT_GT(repainted, 0.0f);
            EXPECT_LT(repainted, 640.0f * 960.0f * 0.1f) << "only around the trace's end";
            EXPECT_LE(tilecrest_test::largestDifference(fromPicture, drawnWhole()), 1);
        }
    }
}

} // namespace
