// The board and the hint panel as the game scene shows them, drawn offscreen at 640 x 960 with the
// game's own art: a 5 x 5 board with one word found and a second word being traced, and hint rows with
// revealed letters. Writes board_mid_trace.png into the working directory for a look by eye.
#include "OffscreenGl.h"

#include "board/DynamicGrid.h"
#include "content/DicReader.h"
#include "hints/HintPanel.h"
#include "state/AspectR.h"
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

#include <string>
#include <vector>

namespace {

using engine::Color4B;
using engine::Vec2;

// Hue tests on a pixel: the art shades the tile colours, so only their character is checked.
bool looksYellow(Color4B c) {
    return c.r > 180 && c.g > 120 && c.b + 100 < c.r;
}
bool looksTurquoise(Color4B c) {
    return c.g > c.r + 60 && c.b > c.r + 40;
}
bool looksGreen(Color4B c) {
    return c.g > c.r + 60 && c.g > c.b + 60;
}
int brightness(Color4B c) {
    return c.r + c.g + c.b;
}

TEST(BoardShotTest, FiveByFiveBoardMidTraceWithRevealedHints) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    tilecrest_test::StageHarness stage({640.0f, 960.0f});
    stage.director().setContentScaleFactor(1024.0f / 960.0f);
    engine::SpriteFrameCache::instance().clear();
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
    tilecrest_test::OffscreenGl::instance().renderer().textures().clear();
    const int glErrorsBefore = engine::GlError::errorCount();

    // The game scene's backdrop and header bar.
    engine::Scene* scene = engine::Scene::create();
    engine::ColorLayer* backdrop = engine::ColorLayer::create({114, 87, 100, 255}, 640, 960);
    scene->addChild(backdrop);
    if (engine::Sprite* background = engine::Sprite::create("res/HD/bg.png")) {
        background->setPosition(320, 480);
        background->setScale(640 / background->contentSize().width, 960 / background->contentSize().height);
        backdrop->addChild(background);
    }
    backdrop->addChild(engine::ColorLayer::create({71, 20, 23, 255}, 640, AspectR::getHeight(120)));
    backdrop->children().back()->setPosition(0, 960 - AspectR::getHeight(120));
    stage.run(scene);

    DicReader dictionary;
    dictionary.init(0);
    dictionary.initCommon();
    DynamicGrid* board = DynamicGrid::create();
    board->setDictionary(&dictionary);
    backdrop->addChild(board);
    HintPanel* hints = HintPanel::create({640 - AspectR::getWidth(20), AspectR::getHeight(190)});
    hints->setPosition(AspectR::getWidth(10), AspectR::getHeight(10));
    backdrop->addChild(hints);

    engine::Random::instance().seed(7);
    std::vector<std::string> words;
    std::vector<std::vector<point>> paths;
    board->createNewGrid(CustomGameVariable(5, 5, true), words, paths);
    ASSERT_GE(words.size(), 3u);
    board->makeBoard(words, paths);
    hints->make(words, 40);
    stage.step(1.0f);

    auto centreOf = [&](point p) {
        const LetterTile* tile = board->getTile(p.x, p.y);
        return tile->convertToWorldSpace(Vec2(tile->side() / 2.0f, tile->side() / 2.0f));
    };
    auto traceAlong = [&](const std::vector<point>& tiles) {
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
    ASSERT_EQ(board->checkIfPlayedWordInList(paths), words[0]);
    hints->showFullString(words[0]);
    board->disableSelectedLetters();
    point revealed;
    hints->showALetter(revealed);
    hints->showALetter(revealed);
    stage.step(2.0f);
    const std::vector<point> halfWay(paths[1].begin(), paths[1].begin() + 3);
    traceAlong(halfWay);
    EXPECT_EQ(board->getCurrentWord(), words[1].substr(0, 3));
    stage.step(0.1f);

    const engine::FramePixels frame = tilecrest_test::OffscreenGl::instance().draw(*scene);
    std::string error;
    EXPECT_TRUE(frame.savePng("board_mid_trace.png", error)) << error;
    auto pixel = [&](Vec2 design) {
        return frame.at(static_cast<int>(design.x), frame.height() - 1 - static_cast<int>(design.y));
    };
    // Probe a quarter tile left of each centre and a little up, clear of the letter.
    const float side = board->getTileSize();
    auto probe = [&](point p) { return pixel(centreOf(p) + Vec2(-side * 0.3f, side * 0.25f)); };
    for (const point& p : halfWay)
        EXPECT_TRUE(looksTurquoise(probe(p))) << "traced tile " << p.x << ", " << p.y;
    EXPECT_TRUE(looksYellow(probe(paths[2][0]))) << "free tile";
    // A found word's tile shows only its white overlay.
    const Color4B used = probe(paths[0][0]);
    EXPECT_FALSE(looksYellow(used) || looksGreen(used) || looksTurquoise(used)) << "used tile";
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
    EXPECT_EQ(engine::GlError::errorCount(), glErrorsBefore) << "GL errors were logged";

    engine::AutoreleasePool::instance().drain();
    engine::SpriteFrameCache::instance().clear();
}

} // namespace
