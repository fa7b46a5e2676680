// The letter tile's states drawn with the game's own art, as a viewer with each kind of dichromat
// vision sees them: every two states must still look apart, and the colour maths is held to
// published values first.
#include "ColourVision.h"
#include "OffscreenGl.h"

#include "board/LetterTile.h"
#include "support/StageHarness.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/GlError.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

using tilecrest_test::Dichromacy;

TEST(ColourVisionTest, Ciede2000MatchesSharmasTestData) {
    struct Pair {
        tilecrest_test::Lab first;
        tilecrest_test::Lab second;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& pair : pairs)
        EXPECT_NEAR(tilecrest_test::ciede2000(pair.first, pair.second), pair.expected, 1e-4);
}

TEST(ColourVisionTest, SimulationKeepsGreysAndMergesWhatEachKindConfuses) {
    for (Dichromacy kind : {Dichromacy::Protanopia, Dichromacy::Deuteranopia, Dichromacy::Tritanopia}) {
        const engine::Color4B grey = tilecrest_test::simulate({128, 128, 128, 255}, kind);
        EXPECT_NEAR(grey.r, 128, 2) << nameOf(kind);
        EXPECT_NEAR(grey.g, 128, 2) << nameOf(kind);
        EXPECT_NEAR(grey.b, 128, 2) << nameOf(kind);
    }
    const auto seenApart = [](engine::Color4B first, engine::Color4B second, Dichromacy kind) {
        return tilecrest_test::ciede2000(tilecrest_test::toLab(tilecrest_test::simulate(first, kind)),
                                         tilecrest_test::toLab(tilecrest_test::simulate(second, kind)));
    };
    // Red and green are far apart to most eyes and close to a deuteranope's; blue and green to a
    // tritanope's more than to a protanope's.
    EXPECT_LT(seenApart({200, 120, 0, 255}, {120, 160, 0, 255}, Dichromacy::Deuteranopia), 10.0);
    EXPECT_LT(seenApart({0, 150, 150, 255}, {0, 140, 60, 255}, Dichromacy::Tritanopia),
              seenApart({0, 150, 150, 255}, {0, 140, 60, 255}, Dichromacy::Protanopia));
}

constexpr float tileSide = 200.0f;
constexpr float tileLeft = 220.0f;
constexpr float tileBottom = 380.0f;

class TileLookTest : public ::testing::Test {
protected:
    TileLookTest() : stage_({640.0f, 960.0f}) {}

    void SetUp() override {
        ASSERT_TRUE(gl().ready());
        errorsBefore_ = engine::GlError::errorCount();
        stage_.director().setContentScaleFactor(1024.0f / 960.0f);
        engine::SpriteFrameCache::instance().clear();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
        gl().renderer().textures().clear();
    }
    void TearDown() override {
        EXPECT_EQ(engine::GlError::errorCount(), errorsBefore_) << "GL errors were logged";
        engine::AutoreleasePool::instance().drain();
        engine::SpriteFrameCache::instance().clear();
    }
    static tilecrest_test::OffscreenGl& gl() { return tilecrest_test::OffscreenGl::instance(); }

    // The tile square's pixels, row by row, of one tile on the board's backdrop after `intoState`
    // has run on it and `settle` seconds have passed.
    std::vector<engine::Color4B> tilePixels(const std::function<void(LetterTile&)>& intoState, float settle) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create({114, 87, 100, 255}, 640, 960));
        LetterTile* tile = LetterTile::create("A", tileSide);
        EXPECT_NE(tile, nullptr);
        if (!tile)
            return {};
        tile->setPosition(tileLeft, tileBottom);
        scene->addChild(tile);
        stage_.run(scene);
        intoState(*tile);
        stage_.step(settle);
        const engine::FramePixels frame = gl().draw(*scene);
        std::vector<engine::Color4B> pixels;
        for (int y = 0; y < static_cast<int>(tileSide); ++y) {
            for (int x = 0; x < static_cast<int>(tileSide); ++x)
                pixels.push_back(frame.at(static_cast<int>(tileLeft) + x,
                                          frame.height() - 1 - static_cast<int>(tileBottom) - y));
        }
        return pixels;
    }

    tilecrest_test::StageHarness stage_;
    int errorsBefore_ = 0;
};

// How far apart two frames of the tile look: the difference that at least a tenth of the tile's
// pixels reach, so a speck of difference is not enough and a mark the size of a corner is.
double lookApart(const std::vector<engine::Color4B>& first, const std::vector<engine::Color4B>& second,
                 const std::function<engine::Color4B(engine::Color4B)>& seen) {
    std::vector<double> differences;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        differences.push_back(tilecrest_test::ciede2000(tilecrest_test::toLab(seen(first[i])),
                                                        tilecrest_test::toLab(seen(second[i]))));
    if (differences.empty())
        return 0.0;
    const std::size_t tenth = differences.size() - differences.size() / 10;
    std::nth_element(differences.begin(), differences.begin() + tenth, differences.end());
    return differences[tenth];
}

TEST_F(TileLookTest, EveryTwoStatesLookApartToEveryKindOfDichromat) {
    struct State {
        const char* name;
        std::function<void(LetterTile&)> into;
        float settle;
    };
    const State states[] = {
        {"free", [](LetterTile&) {}, 0.0f},
        {"selected", [](LetterTile& tile) { tile.setSelected(true); }, 0.0f},
        {"hinted", [](LetterTile& tile) { tile.setHinted(true); }, 0.0f},
        // Found: before the face falls out of the window.
        {"found", [](LetterTile& tile) { tile.disableWithAnimate(0.3f); }, 0.05f},
        // Wrong: at the peak of the flash, as the board starts it on a dropped trace.
        {"wrong",
         [](LetterTile& tile) {
             tile.setSelected(true);
             tile.startWrongTileAnimation();
             tile.setSelected(false);
         },
         0.1f},
    };
    std::vector<std::vector<engine::Color4B>> frames;
    for (const State& state : states)
        frames.push_back(tilePixels(state.into, state.settle));

    struct Vision {
        const char* name;
        std::function<engine::Color4B(engine::Color4B)> seen;
    };
    std::vector<Vision> visions = {{"full colour vision", [](engine::Color4B c) { return c; }}};
    for (Dichromacy kind : {Dichromacy::Protanopia, Dichromacy::Deuteranopia, Dichromacy::Tritanopia})
        visions.push_back(
            {nameOf(kind), [kind](engine::Color4B c) { return tilecrest_test::simulate(c, kind); }});

    for (const Vision& vision : visions) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            for (std::size_t j = i + 1; j < frames.size(); ++j) {
                EXPECT_GE(lookApart(frames[i], frames[j], vision.seen), 20.0)
                    << states[i].name << " and " << states[j].name << " under " << vision.name;
            }
        }
    }
}

} // namespace
