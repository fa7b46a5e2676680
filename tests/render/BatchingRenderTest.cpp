#include "RenderTest.h"

#include "engine/render/GlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <string>

namespace {

using engine::ClippingNode;
using engine::ColorLayer;
using engine::DrawNode;
using engine::Label;
using engine::Node;
using engine::Sprite;
using tilecrest_test::RenderTest;

constexpr const char* kFont = "fonts/GothamMedium.ttf";

// A board tile as the game builds one: a transparent layer, a clipping node with a sprite stencil
// holding a face (an icon sprite and a letter label), and an overlay sprite on top.
Node* makeTile(char letter, float side) {
    ColorLayer* tile = ColorLayer::create({0, 0, 0, 0}, side, side);
    Sprite* stencil = Sprite::createWithFrame("disc.png");
    stencil->setScale(side / 32.0f);
    ClippingNode* window = ClippingNode::create(stencil);
    window->setAlphaThreshold(0.5f);
    window->setPosition(side / 2, side / 2);
    DrawNode* face = DrawNode::create();
    Sprite* icon = Sprite::createWithFrame("plain.png");
    icon->setScale(side / 16.0f * 0.85f);
    icon->setColor({255, 198, 0});
    face->addChild(icon);
    Label* label = Label::create(std::string(1, letter), kFont, side / 2, {side, side},
                                 engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
    label->setTextColor({0, 0, 0, 229});
    face->addChild(label);
    window->addChild(face);
    tile->addChild(window);
    Sprite* overlay = Sprite::createWithFrame("halves.png");
    overlay->setPosition(side / 2, side / 2);
    overlay->setOpacity(60);
    tile->addChild(overlay);
    return tile;
}

class BatchingRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::filesystem::create_directories(assets_.path() / "fonts");
        std::filesystem::copy_file(tilecrest_test::TestEnvironment::sourceAssets() / kFont,
                                   assets_.path() / kFont);
    }

    int drawCallsForBoard(int columns) {
        scene_->removeAllChildren();
        const float side = 180.0f / static_cast<float>(columns);
        for (int row = 0; row < columns; ++row) {
            for (int column = 0; column < columns; ++column) {
                Node* tile = makeTile(static_cast<char>('A' + (row * columns + column) % 26), side);
                tile->setPosition(10 + column * side, 10 + row * side);
                scene_->addChild(tile);
            }
        }
        for (int i = 0; i < 20; ++i) {
            Sprite* sprite = Sprite::createWithFrame(i % 2 ? "plain.png" : "halves.png");
            sprite->setPosition(static_cast<float>(10 * i), 190);
            scene_->addChild(sprite);
        }
        draw();
        return gl().renderer().drawCallsLastFrame();
    }
};

TEST_F(BatchingRenderTest, ClippedTilesWithLabelsDrawInAFewCallsWhateverTheirNumber) {
    // Small boards may share one call across textures; larger ones split by texture, once.
    const int small = drawCallsForBoard(4);
    const int large = drawCallsForBoard(6);
    const int larger = drawCallsForBoard(9);
    EXPECT_LE(small, large);
    EXPECT_LE(large, 3) << "36 clipped tiles with labels and 20 sprites";
    EXPECT_EQ(large, larger) << "the count does not grow with the tiles";
}

TEST_F(BatchingRenderTest, ClippedFaceShowsOnlyInsideTheWindow) {
    Node* tile = makeTile('W', 100.0f);
    tile->setPosition(50, 50);
    scene_->addChild(tile);
    const engine::FramePixels frame = draw();
    // The face's icon is 85 points wide, the window a disc of radius 100 * 14 / 32 = 43.75.
    EXPECT_TRUE(tilecrest_test::near(at(frame, 100 - 40, 100), {255, 198, 0, 255}, 40))
        << "icon inside the disc";
    EXPECT_EQ(at(frame, 100 - 40, 100 + 40), tilecrest_test::kBlack) << "icon corner outside the disc";
}

// A window shaped by a disc of radius 14 * 100 / 32 = 43.75 around (100, 100), holding a white square
// at `place` of `side` points.
Node* makeDiscWindow(bool inverted, const char* childFrame, engine::Vec2 place, float side) {
    Sprite* stencil = Sprite::createWithFrame("disc.png");
    stencil->setScale(100.0f / 32.0f);
    ClippingNode* window = ClippingNode::create(stencil);
    window->setAlphaThreshold(0.5f);
    window->setInverted(inverted);
    window->setPosition(100, 100);
    Sprite* child = Sprite::createWithFrame(childFrame);
    child->setScale(side / child->contentSize().width);
    child->setPosition(place);
    window->addChild(child);
    return window;
}

// Pieces wholly inside or outside the window, or clipped to their own picture's shape, are drawn without
// a mask lookup; what shows must not change.
TEST_F(BatchingRenderTest, AWindowShowsTheSameWhereverItsPiecesLie) {
    struct Case {
        bool inverted;
        const char* frame;
        engine::Vec2 place; // of the child, from the window's centre
        float side;
        engine::Vec2 probe; // a frame pixel
        bool shown;
        const char* what;
    };
    const Case cases[] = {
        {false, "plain.png", {0, 0}, 20, {100, 100}, true, "wholly inside the window"},
        {true, "plain.png", {0, 0}, 20, {100, 100}, false, "wholly inside an inverted window"},
        {false, "plain.png", {80, 80}, 20, {180, 180}, false, "wholly outside the window"},
        {true, "plain.png", {80, 80}, 20, {180, 180}, true, "wholly outside an inverted window"},
        {true, "plain.png", {0, 0}, 180, {100, 100}, false, "across an inverted window: its inside"},
        {true, "plain.png", {0, 0}, 180, {20, 20}, true, "across an inverted window: its outside"},
        {false, "disc.png", {0, 0}, 100, {100 + 41, 100}, true, "the window's own picture: inside its edge"},
        {false, "disc.png", {0, 0}, 100, {100 + 46, 100}, false, "the window's own picture: past its edge"},
        {false, "disc.png", {0, 0}, 100, {100 + 32, 100 + 32}, false, "the window's own picture: its corner"},
    };
    for (const Case& c : cases) {
        scene_->removeAllChildren();
        scene_->addChild(makeDiscWindow(c.inverted, c.frame, c.place, c.side));
        const engine::FramePixels frame = draw();
        const engine::Color4B pixel = at(frame, static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
        if (c.shown)
            EXPECT_TRUE(tilecrest_test::near(pixel, {255, 255, 255, 255}, 8)) << c.what;
        else
            EXPECT_EQ(pixel, tilecrest_test::kBlack) << c.what;
    }
}

// GLES 2 promises 16-bit indices only: a batch past 65,535 vertices must be drawn and a new one begun,
// or the later quads' indices wrap round onto the batch's first vertices and they land in the wrong
// place.
TEST_F(BatchingRenderTest, QuadsPastTheSixteenBitIndexLimitDrawWhereTheyBelong) {
    constexpr int kSprites = 16500; // 66,000 vertices
    for (int i = 0; i + 1 < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithFrame("plain.png");
        sprite->setScale(0.25f);
        sprite->setColor({255, 0, 0});
        sprite->setPosition(50, 50);
        scene_->addChild(sprite);
    }
    Sprite* last = Sprite::createWithFrame("plain.png");
    last->setScale(0.25f);
    last->setColor({0, 255, 0});
    last->setPosition(150, 150);
    scene_->addChild(last);

    const engine::FramePixels frame = draw();
    EXPECT_EQ(at(frame, 150, 150), tilecrest_test::kGreen) << "the last quad, past the limit";
    EXPECT_EQ(at(frame, 50, 50), tilecrest_test::kRed);
    EXPECT_GE(gl().renderer().drawCallsLastFrame(), 2);
}

} // namespace
