#include "RenderTest.h"
#include "panels/StorePanel.h"
#include "state/PlaySession.h"
#include "state/ResolutionClass.h"
#include "state/SaveData.h"
#include "widgets/CircleButton.h"
#include "widgets/RoundRectButton.h"
#include "widgets/StatCircleButton.h"
#include "widgets/ToggleOnOff.h"

#include "OffscreenGl.h"

#include "support/StageHarness.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/GlError.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::FramePixels;
using tilecrest_test::near;
using tilecrest_test::OffscreenGl;

constexpr Color4B background{40, 44, 52, 255};
constexpr Color4F orange{1.0f, 0.55f, 0.0f, 1.0f};
constexpr Color4F darkOrange{0.75f, 0.35f, 0.0f, 1.0f};
constexpr Color4F blue{0.0f, 0.6f, 0.9f, 1.0f};
constexpr Color4F darkBlue{0.0f, 0.4f, 0.65f, 1.0f};
constexpr Color4F white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color4F lightGrey{0.85f, 0.85f, 0.85f, 1.0f};

// Every widget in its states on the game's 640 x 960 screen, with the real HD art and fonts. Set
// TILECREST_SCREENSHOT_DIR to keep the picture ("widgets.png") for a look.
class WidgetRenderTest : public testing::Test {
protected:
    WidgetRenderTest() : stage_({640.0f, 960.0f}) {
        const ResolutionClass art = ResolutionClass::forFrameHeight(960.0f);
        stage_.director().setContentScaleFactor(art.contentScaleFactor);
        engine::AssetFiles::instance().setRoot(tilecrest_test::TestEnvironment::sourceAssets());
        engine::SpriteFrameCache::instance().clear();
        sheetLoaded_ = engine::SpriteFrameCache::instance().addSheet(art.spriteSheet());
        scene_ = engine::Scene::create();
        stage_.run(scene_);
        scene_->addChild(engine::ColorLayer::create(background, 640, 960));
    }
    ~WidgetRenderTest() override { engine::SpriteFrameCache::instance().clear(); }

    void SetUp() override {
        ASSERT_TRUE(OffscreenGl::instance().ready());
        ASSERT_TRUE(sheetLoaded_);
        OffscreenGl::instance().renderer().textures().clear();
        errorsBefore_ = engine::GlError::errorCount();
    }
    void TearDown() override {
        EXPECT_EQ(engine::GlError::errorCount(), errorsBefore_) << "GL errors were logged";
    }

    template <typename Widget> Widget* place(Widget* widget, float x, float y) {
        widget->setAnchorPoint({0.5f, 0.5f});
        widget->setPosition(x, y);
        scene_->addChild(widget);
        return widget;
    }

    FramePixels drawAndKeep(const std::string& name) {
        FramePixels frame = OffscreenGl::instance().draw(*scene_);
        if (const char* folder = std::getenv("TILECREST_SCREENSHOT_DIR")) {
            std::string error;
            const std::string path = (std::filesystem::path(folder) / name).string();
            EXPECT_TRUE(frame.savePng(path, error)) << error;
        }
        return frame;
    }
    // The pixel at design point (x, y): one pixel per point on this screen.
    static Color4B at(const FramePixels& frame, int x, int y) { return frame.at(x, frame.height() - 1 - y); }

    tilecrest_test::StageHarness stage_;
    engine::Scene* scene_ = nullptr;
    bool sheetLoaded_ = false;
    int errorsBefore_ = 0;
};

TEST_F(WidgetRenderTest, Gallery) {
    // Round buttons: the "?" and close buttons, a store pack, one held down.
    CircleButton* help = place(CircleButton::create(80, blue, darkBlue), 80, 880);
    help->setAsSingleText("?", "fonts/GothamBold.ttf", 40, Color4B::white());
    CircleButton* close = place(CircleButton::create(60, white, lightGrey), 190, 880);
    close->setAsSingleText("X", "fonts/GothamBold.ttf", 28, Color4B{90, 90, 90, 255});
    CircleButton* pack =
        place(CircleButton::create(120, {1.0f, 0.8f, 0.2f, 1.0f}, {0.9f, 0.6f, 0.1f, 1.0f}), 330, 870);
    pack->setAsStoreText("25");
    CircleButton* held =
        place(CircleButton::create(120, {1.0f, 0.8f, 0.2f, 1.0f}, {0.9f, 0.6f, 0.1f, 1.0f}), 500, 870);
    held->setAsStoreText("500");
    held->touchBegan();

    // Statistic circles, the last with an opaque overlay and a value too long for it.
    const char* titles[] = {"LEVEL", "HINT", "XP"};
    const char* values[] = {"12", "25", "1234567"};
    for (int i = 0; i < 3; ++i) {
        StatCircleButton* stat =
            place(StatCircleButton::create(150, blue, darkBlue), 120.0f + 200.0f * i, 700);
        stat->setTitle(titles[i]);
        stat->setValue(values[i]);
        if (i == 2)
            stat->disableOpacity();
    }

    // Capsule buttons: glossy over the caption, under it with a sub-text, disabled, and pressed.
    RoundRectButton* play = RoundRectButton::create({444, 111}, orange, darkOrange);
    play->setAsTextButton("PLAY LEVEL", 40, "fonts/GothamBold.ttf");
    play->enableGlossy();
    place(play, 320, 540);
    RoundRectButton* reveal = RoundRectButton::create({300, 80}, blue, darkBlue);
    reveal->enableGlossy();
    reveal->setAsTextButton("REVEAL A LETTER", 24, "fonts/GothamBold.ttf");
    reveal->addSubText("(1 HINT)");
    place(reveal, 170, 420);
    RoundRectButton* share = RoundRectButton::create({300, 80}, orange, darkOrange);
    share->setAsTextButton("SHARE", 30, "fonts/GothamBold.ttf");
    share->disable();
    place(share, 480, 420);
    RoundRectButton* pressed = RoundRectButton::create({300, 80}, orange, darkOrange);
    pressed->setAsTextButton("CONTINUE", 30, "fonts/GothamBold.ttf");
    place(pressed, 320, 320)->touchBegan();

    // Toggles: the sound switch on and off, board sizes and difficulties with a theme.
    ToggleOnOff* soundOn = place(ToggleOnOff::create(90, true), 80, 190);
    soundOn->setAsImage();
    ToggleOnOff* soundOff = place(ToggleOnOff::create(90, false), 190, 190);
    soundOff->setAsImage();
    const char* sizes[] = {"4x4", "5x5", "6x6"};
    for (int i = 0; i < 3; ++i) {
        ToggleOnOff* choice = place(ToggleOnOff::create(90, i == 1), 310.0f + 110.0f * i, 190);
        choice->setAsText(sizes[i], 28);
        choice->setTheme({1.0f, 0.55f, 0.0f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f});
    }
    ToggleOnOff* easy = place(ToggleOnOff::create(90, true), 250, 70);
    easy->setAsText("EASY", 22);
    ToggleOnOff* hard = place(ToggleOnOff::create(90, false), 390, 70);
    hard->setAsText("HARD", 22);

    stage_.step(0.2f); // let the presses finish growing and shrinking
    const FramePixels frame = drawAndKeep("widgets.png");

    // The capsule's round end leaves the corner of its square empty, and its side is filled.
    EXPECT_EQ(at(frame, 98 + 3, 484 + 3), background) << "rounded corner of PLAY LEVEL";
    EXPECT_NE(at(frame, 98 + 60, 484 + 20), background);
    // The disabled button is half-transparent black over the background: darker, still grey.
    const Color4B disabledFill = at(frame, 480 - 140, 420);
    EXPECT_TRUE(near(disabledFill, {20, 22, 26, 255}, 12)) << int(disabledFill.r);
    // The off toggle's centre is dark, the on toggle's is green.
    const Color4B on = at(frame, 80 - 30, 190);
    const Color4B off = at(frame, 190 - 30, 190);
    EXPECT_GT(on.g, on.r + 60);
    EXPECT_LT(off.r + off.g + off.b, on.r + on.g + on.b);
    EXPECT_EQ(stage_.director().runningScene(), scene_);
}

// A pop-up panel (the store's) has the buttons' round shape: its corners show the dimmed screen behind,
// its white rim runs along the edges and the cream dialog picture fills the middle.
TEST_F(WidgetRenderTest, PopUpPanelHasRoundCorners) {
    PlaySession::current().resourceFolder = ResolutionClass::forFrameHeight(960.0f).folder;
    StorePanel* store = StorePanel::create();
    ASSERT_NE(store, nullptr);
    scene_->addChild(store);
    store->open();
    stage_.step(1.0f);
    const FramePixels frame = drawAndKeep("store-panel.png");

    // The panel is 500 x 600 points, centred on the 640 x 960 screen.
    const int left = 70, right = 569, bottom = 180;
    const Color4B dimmed = at(frame, 20, bottom + 300);
    for (const auto& [x, y] : {std::pair{left + 2, bottom + 2}, std::pair{right - 2, bottom + 2}})
        EXPECT_TRUE(near(at(frame, x, y), dimmed, 4)) << "corner " << x << "," << y << " shows the screen";
    EXPECT_TRUE(near(at(frame, 320, bottom + 2), Color4B::white(), 4)) << "the rim along the bottom edge";
    EXPECT_TRUE(near(at(frame, left + 2, bottom + 300), Color4B::white(), 4))
        << "the rim along the left edge";
    const Color4B middle = at(frame, left + 20, bottom + 300);
    EXPECT_GT(middle.r, middle.b + 10) << "the cream dialog picture";
}

} // namespace
