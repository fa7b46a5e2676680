/*
 * Draws real labels through the shared renderer into a 200 x 200 frame, then checks the pixels
 * read back and the state of the label atlas. The fixture adds a font to the test's own asset
 * folder, and each test puts labels on the scene and calls draw(). A frame is either reduced to an
 * ink box, a pixel count and a brightest colour, or compared pixel by pixel with another frame.
 * The atlas belongs to the renderer and outlives a test, so tests that count its entries or pages
 * clear it first.
 */
#include "RenderTest.h"

#include "support/TestEnvironment.h"

#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/LabelRasterizer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace {

using engine::Color4B;
using engine::FramePixels;
using engine::HorizontalAlignment;
using engine::Label;
using engine::VerticalAlignment;
using tilecrest_test::RenderTest;

constexpr const char* kFont = "fonts/GothamMedium.ttf";

// Where a frame has ink (any pixel brighter than the black background), in design points.
struct Ink {
    // The bounds start inside out so that the first ink pixel sets all four. Without ink they keep
    // these values and mean nothing until any() is true.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int pixels = 0;
    Color4B strongest{0, 0, 0, 0};
    bool any() const { return pixels > 0; }
};

// Scans the whole frame once, widening the box with each pixel that counts as ink.
Ink findInk(const FramePixels& frame) {
    Ink ink;
    for (int top = 0; top < frame.height(); ++top) {
        for (int x = 0; x < frame.width(); ++x) {
            const Color4B pixel = frame.at(x, top);
            const int level = pixel.r + pixel.g + pixel.b;
            // The sum of three channels runs from 0 to 765, and alpha is left out. A grey of 9
            // (sum 27) is still background, a grey of 10 (sum 30) is ink.
            if (level < 30)
                continue;
            // Frame rows count from the top but node positions count upwards: in a frame 200 high,
            // row 0 becomes y 199.
            const int y = frame.height() - 1 - top;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
            ++ink.pixels;
            if (level > ink.strongest.r + ink.strongest.g + ink.strongest.b)
                ink.strongest = pixel;
        }
    }
    return ink;
}

class LabelRenderTest : public RenderTest {
protected:
    // The base set-up comes first because it makes assets_ the asset root. The folder must exist
    // before the copy, since copy_file creates no directories. kFont is relative, so the same
    // string names the source, the copy and the font given to Label::create.
    void SetUp() override {
        RenderTest::SetUp();
        const std::filesystem::path fonts = assets_.path() / "fonts";
        std::filesystem::create_directories(fonts);
        std::filesystem::copy_file(tilecrest_test::TestEnvironment::sourceAssets() / kFont,
                                   assets_.path() / kFont);
    }
};

TEST_F(LabelRenderTest, TextHasInkOfItsColourInsideItsBox) {
    // A 120 x 60 box centred at (100, 100), the text centred in it.
    Label* label =
        Label::create("WE", kFont, 40, {120, 60}, HorizontalAlignment::Center, VerticalAlignment::Center);
    ASSERT_NE(label, nullptr);
    label->setTextColor({230, 20, 0, 255});
    label->setPosition(100, 100);
    scene_->addChild(label);

    const Ink ink = findInk(draw());
    ASSERT_TRUE(ink.any());
    EXPECT_GT(ink.pixels, 200) << "two capitals of 40 points";
    // Half the box either side of the centre: 100 - 60 = 40 to 100 + 60 = 160 across, and 100 - 30
    // = 70 to 100 + 30 = 130 in height.
    EXPECT_GE(ink.minX, 40);
    EXPECT_LE(ink.maxX, 160);
    EXPECT_GE(ink.minY, 70);
    EXPECT_LE(ink.maxY, 130);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 100.0, 4.0) << "centred across";
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 100.0, 8.0) << "centred down";
    EXPECT_TRUE(tilecrest_test::near(ink.strongest, {230, 20, 0, 255}, 3)) << "full ink is the text colour";
}

TEST_F(LabelRenderTest, NodeColourTintsAndOpacityFadesTheText) {
    Label* label = Label::create("HI", kFont, 40);
    label->setPosition(100, 100);
    label->setColor({0, 255, 0});
    label->setOpacity(128);
    scene_->addChild(label);
    const Ink ink = findInk(draw());
    ASSERT_TRUE(ink.any());
    // The tint takes red and blue to 0 and leaves green at 255. Opacity 128 of 255 over the black
    // background then gives 255 * 128 / 255 = 128, while the frame itself stays opaque.
    EXPECT_TRUE(tilecrest_test::near(ink.strongest, {0, 128, 0, 255}, 3))
        << "white text, green tint, half opacity";
}

TEST_F(LabelRenderTest, RasterisedPicturesAreCachedUntilTheTextChanges) {
    engine::LabelAtlas& atlas = gl().renderer().labelAtlas();
    // Pictures left by earlier tests would be included in entryCount().
    atlas.clear();
    Label* first = Label::create("A", kFont, 30);
    Label* second = Label::create("A", kFont, 30);
    first->setPosition(50, 100);
    second->setPosition(150, 100);
    scene_->addChild(first);
    scene_->addChild(second);
    draw();
    draw();
    EXPECT_EQ(atlas.entryCount(), 1u) << "equal labels share one picture, drawn twice";

    second->setString("B");
    const Ink ink = findInk(draw());
    // The picture of "A" is still there for the first label, and "B" is added beside it.
    EXPECT_EQ(atlas.entryCount(), 2u);
    EXPECT_LT(ink.minX, 100);
    EXPECT_GT(ink.maxX, 140) << "the changed label is drawn";
    EXPECT_EQ(gl().renderer().drawCallsLastFrame(), 1) << "both labels come from one atlas page";
}

// At about 120 rows each, two pictures take some 240 of the 256 rows, and a third would need about
// 360.
TEST_F(LabelRenderTest, TextDrawnWhileTheAtlasGrowsIsRight) {
    // Three pictures of about 120 rows overflow the atlas's short first page (256 rows) while the
    // third label is drawn: the two drawn before come from the page that is being replaced, and are
    // rasterised again in the next frame. Every frame shows the same text, all three lines of it.
    engine::LabelAtlas& atlas = gl().renderer().labelAtlas();
    atlas.clear();
    const char* const lines[] = {"WWWWWWW", "MMMMMMM", "HHHHHHH"};
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::create(lines[i], kFont, 100);
        label->setScale(0.25f);
        label->setPosition(100, 40 + 60 * i);
        scene_->addChild(label);
    }
    const FramePixels growing = draw();
    // One page after the overflow shows that the first page was replaced by a taller one, not
    // joined by a second.
    EXPECT_EQ(atlas.pageCount(), 1u);
    const FramePixels refilled = draw();
    const FramePixels cached = draw();
    for (int i = 0; i < 3; ++i) {
        int inkInRow = 0;
        for (int y = 25 + 60 * i; y < 55 + 60 * i; ++y)
            for (int x = 0; x < 200; ++x)
                inkInRow += at(growing, x, y).r > 100 ? 1 : 0;
        EXPECT_GT(inkInRow, 100) << "line " << i << " is drawn in the frame the atlas grew in";
    }
    // The last frame serves as the reference, as by then the pictures are all on the grown page.
    // ASSERT stops at the first differing pixel instead of reporting up to 40,000 of them.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(at(growing, x, y), at(cached, x, y)) << "at " << x << ", " << y;
            ASSERT_EQ(at(refilled, x, y), at(cached, x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST_F(LabelRenderTest, TextIsRasterisedAtTheContentScaleFactor) {
    // The same 20-point label with art for one and for two pixels per point: the picture in the atlas
    // has twice the pixels (sharp), and on screen the text covers twice the pixels.
    struct Result {
        int pictureHeight = 0;
        int inkHeight = 0;
    };
    // Frame size and content scale change together, so the design stays 200 x 200 points while the
    // frame becomes 400 x 400 pixels at a scale of 2. The old label is removed first, or its ink
    // would be measured too.
    const auto drawAt = [this](float pixelsPerPoint) {
        stage_.director().setFrameSize({200.0f * pixelsPerPoint, 200.0f * pixelsPerPoint});
        stage_.director().setContentScaleFactor(pixelsPerPoint);
        scene_->removeAllChildren();
        Label* label = Label::create("E", kFont, 20);
        label->setPosition(100, 100);
        scene_->addChild(label);
        const Ink ink = findInk(draw());
        // The key has to be built from the same layout, font, pixel size and scale that the label
        // was drawn with. Otherwise the lookup finds nothing and the height is reported as 0.
        const std::string key = engine::LabelRasterizer::cacheKey(
            label->layout(), kFont, engine::FontLibrary::pixelSizeFor(20), pixelsPerPoint);
        const engine::LabelAtlas::Entry* entry = gl().renderer().labelAtlas().find(key, 0);
        return Result{entry ? entry->height : 0, ink.maxY - ink.minY + 1};
    };
    const Result single = drawAt(1.0f);
    const Result doubled = drawAt(2.0f);
    stage_.director().setContentScaleFactor(1.0f);
    // Two failed lookups would give 0 and 0, which the comparison below would accept.
    ASSERT_GT(single.pictureHeight, 0);
    // The slack of 2 allows for rounding to whole pixels: a single height of 24 accepts 46 to 50.
    EXPECT_NEAR(doubled.pictureHeight, 2 * single.pictureHeight, 2);
    EXPECT_NEAR(doubled.inkHeight, 2 * single.inkHeight, 2);
}

} // namespace
