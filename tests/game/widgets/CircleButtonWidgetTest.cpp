/*
 * Checks the two round buttons, one with a plain face and one with a title and a value: their
 * geometry, texts, layer order and press feedback. Each test creates a button through its factory
 * and reads back the nodes it built, such as the two face circles, the overlay sprite and the
 * labels. Only the press feedback depends on time, so there the button joins the stage's scene and
 * the harness steps the clock between touches. The last test empties the sprite frame cache to see
 * what is left of a button without its overlay picture.
 */
#include "widgets/CircleButton.h"
#include "widgets/StatCircleButton.h"

#include "game/WidgetStage.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Label;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;
using tilecrest_test::expectRect;
using tilecrest_test::WidgetStage;

// The two colours differ in red, green and blue, so a face drawn with the other one's colour is
// caught.
constexpr Color4F blue{0.1f, 0.4f, 0.9f, 1.0f};
constexpr Color4F darkBlue{0.05f, 0.2f, 0.5f, 1.0f};

class CircleButtonWidgetTest : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so the stage is ready before the test body
    // creates its first button.
    WidgetStage stage;
};

TEST_F(CircleButtonWidgetTest, OddSizeFaceIsCentredHalfAPointOff) {
    // An odd side makes the integer halving show: 101 / 2 gives 50, while the true middle is 50.5.
    CircleButton* button = CircleButton::create(101, blue, darkBlue);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->contentSize(), engine::Size(101, 101));
    EXPECT_EQ(button->anchorPoint(), Vec2(0.5f, 0.5f));

    const engine::DrawNode::Circle normal = WidgetStage::onlyCircle(button->normalCircle());
    const engine::DrawNode::Circle pressed = WidgetStage::onlyCircle(button->pressedCircle());
    // With centre and radius both 50, the face spans 0 to 100 and leaves the last point of the 101
    // uncovered.
    EXPECT_EQ(normal.center, Vec2(50.0f, 50.0f));
    EXPECT_FLOAT_EQ(normal.radius, 50.0f);
    EXPECT_EQ(normal.color, blue);
    EXPECT_EQ(pressed.center, normal.center);
    EXPECT_FLOAT_EQ(pressed.radius, normal.radius);
    EXPECT_EQ(pressed.color, darkBlue);
    EXPECT_TRUE(button->normalCircle()->isVisible());
    EXPECT_FALSE(button->pressedCircle()->isVisible());

    // The overlay is centred by integer halving and stretched over the whole square, above the faces.
    const auto overlays = WidgetStage::childrenOf<Sprite>(button);
    // This has to stop the test on failure, because the lines below index the first element.
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->position(), Vec2(50.0f, 50.0f));
    // A width of 101 around 50 runs from 50 - 50.5 = -0.5 to 100.5.
    expectRect(overlays[0]->boundingBox(), Rect(-0.5f, -0.5f, 101.0f, 101.0f));
    EXPECT_EQ(overlays[0]->opacity(), 180);
    EXPECT_EQ(button->sortedChildren().back(), overlays[0]);
}

TEST_F(CircleButtonWidgetTest, SingleTextSitsInTheMiddleAboveTheOverlay) {
    CircleButton* button = CircleButton::create(80, blue, darkBlue);
    button->setAsSingleText("?", "fonts/GothamBold.ttf", 40, Color4B{255, 255, 255, 255});
    const auto labels = WidgetStage::childrenOf<Label>(button);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->string(), "?");
    EXPECT_EQ(labels[0]->fontPath(), "fonts/GothamBold.ttf");
    EXPECT_FLOAT_EQ(labels[0]->fontSize(), 40.0f);
    // The point 60% up the label lies on the button's middle, so the label's box hangs lower by a
    // tenth of its own height.
    EXPECT_EQ(labels[0]->anchorPoint(), Vec2(0.5f, 0.6f));
    EXPECT_EQ(labels[0]->position(), Vec2(40.0f, 40.0f));
    EXPECT_EQ(button->sortedChildren().back(), labels[0]);
}

TEST_F(CircleButtonWidgetTest, StoreTextFillsTheThreeThirds) {
    CircleButton* button = CircleButton::create(120, blue, darkBlue);
    button->setAsStoreText("25");
    const auto labels = WidgetStage::childrenOf<Label>(button);
    ASSERT_EQ(labels.size(), 3u);
    struct Expected {
        const char* text;
        const char* font;
        float fontSize;
        float top;
        engine::VerticalAlignment alignment;
    };
    // The tops step down by a third of the side: 120, 80, 40. The upper line sits at the bottom of
    // its box and the lower line at the top of its box, so both are drawn towards the number in
    // the middle.
    const Expected lines[] = {
        {"BUY", "fonts/GothamBook.ttf", 15, 120, engine::VerticalAlignment::Bottom},
        {"25", "fonts/GothamBold.ttf", 25, 80, engine::VerticalAlignment::Center},
        {"HINTS", "fonts/GothamBook.ttf", 20, 40, engine::VerticalAlignment::Top},
    };
    // Relies on the labels coming back from the top line to the bottom one, in the same order as
    // the table.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i].text);
        const Label* label = labels[i];
        EXPECT_EQ(label->string(), lines[i].text);
        EXPECT_EQ(label->fontPath(), lines[i].font);
        EXPECT_FLOAT_EQ(label->fontSize(), lines[i].fontSize);
        EXPECT_EQ(label->textColor(), (Color4B{100, 20, 0, 255}));
        EXPECT_EQ(label->horizontalAlignment(), engine::HorizontalAlignment::Center);
        EXPECT_EQ(label->verticalAlignment(), lines[i].alignment);
        // Each line's box is one third: 120 x 40, hanging from its top edge.
        expectRect(label->boundingBox(), Rect(0.0f, lines[i].top - 40.0f, 120.0f, 40.0f));
    }
}

// Both round buttons give the same press feedback.
template <typename Button> void checkPressFeedback(WidgetStage& stage) {
    // A template, because it needs only the members that both button types share: create, the two
    // touch calls, the two circles and the scale.
    Button* button = Button::create(100, blue, darkBlue);
    // The scale changes over time, so the button goes into the stage's scene before the harness
    // steps.
    stage.scene->addChild(button);

    // Released without a press, and twice in a row: harmless, normal at 1.0.
    button->touchEnded();
    button->touchEnded();
    stage.harness.step(0.2f);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    EXPECT_TRUE(button->normalCircle()->isVisible());

    button->touchBegan();
    // The faces swap at once, before any time has passed; only the scale is gradual.
    EXPECT_FALSE(button->normalCircle()->isVisible());
    EXPECT_TRUE(button->pressedCircle()->isVisible());
    // After 0.05 s the growth must have begun, and after 0.15 s in all it must have reached 1.1.
    stage.harness.step(0.05f);
    EXPECT_GT(button->scaleX(), 1.0f);
    stage.harness.step(0.1f);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.1f);
    EXPECT_FLOAT_EQ(button->scaleY(), 1.1f);

    button->touchEnded();
    EXPECT_TRUE(button->normalCircle()->isVisible());
    EXPECT_FALSE(button->pressedCircle()->isVisible());
    stage.harness.step(0.15f);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);

    // A quick tap: released while the press still grows, it still ends at 1.0.
    button->touchBegan();
    // A single frame leaves the growth unfinished when the release comes. If the growth ran on
    // beside the shrinking, the scale could settle away from 1.0.
    stage.harness.stepFrames(1);
    button->touchEnded();
    stage.harness.step(0.3f);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    EXPECT_TRUE(button->normalCircle()->isVisible());
}

TEST_F(CircleButtonWidgetTest, PressFeedback) {
    checkPressFeedback<CircleButton>(stage);
    checkPressFeedback<StatCircleButton>(stage);
}

TEST_F(CircleButtonWidgetTest, StatCircleShowsTitleAndValue) {
    StatCircleButton* stat = StatCircleButton::create(150, blue, darkBlue);
    ASSERT_NE(stat, nullptr);
    const engine::DrawNode::Circle face = WidgetStage::onlyCircle(stat->normalCircle());
    EXPECT_EQ(face.center, Vec2(75.0f, 75.0f));
    // 150 / 2.1 is about 71.4, less than the half side of 75, so a rim of some 3.6 points stays
    // free around the face.
    EXPECT_FLOAT_EQ(face.radius, 150.0f / 2.1f);
    EXPECT_EQ(WidgetStage::onlyCircle(stat->pressedCircle()).color, darkBlue);
    EXPECT_FALSE(stat->pressedCircle()->isVisible());

    stat->setTitle("LEVEL");
    stat->setValue("12");
    EXPECT_EQ(stat->titleLabel()->string(), "LEVEL");
    EXPECT_EQ(stat->titleLabel()->fontPath(), "fonts/GothamBook.ttf");
    EXPECT_FLOAT_EQ(stat->titleLabel()->fontSize(), 25.0f);
    // The title is centred a quarter of the way up, 150 / 4 = 37.5, and the value below at half
    // the height, 75.
    EXPECT_EQ(stat->titleLabel()->position(), Vec2(75.0f, 37.5f));
    EXPECT_EQ(stat->valueLabel()->string(), "12");
    EXPECT_EQ(stat->valueLabel()->fontPath(), "fonts/GothamMedium.ttf");
    EXPECT_FLOAT_EQ(stat->valueLabel()->fontSize(), 45.0f);
    EXPECT_EQ(stat->valueLabel()->position(), Vec2(75.0f, 75.0f));
    for (const Label* label : {stat->titleLabel(), stat->valueLabel()}) {
        EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.6f));
        EXPECT_EQ(label->textColor(), Color4B::white());
    }
    // Text draws over the overlay.
    EXPECT_EQ(stat->sortedChildren().back(), stat->valueLabel());

    // The overlay starts translucent here, and disableOpacity makes it fully opaque without
    // replacing it.
    EXPECT_EQ(stat->overlay()->opacity(), 150);
    stat->disableOpacity();
    EXPECT_EQ(stat->overlay()->opacity(), 255);
    expectRect(stat->overlay()->boundingBox(), Rect(0, 0, 150, 150));
}

TEST_F(CircleButtonWidgetTest, LongStatValueOverflowsUnshrunk) {
    StatCircleButton* stat = StatCircleButton::create(100, blue, darkBlue);
    stat->setValue("1234567890");
    // The label may grow wider than the 100 point button, and its scale stays at 1. Whoever sets a
    // value must keep it short enough to fit.
    EXPECT_GT(stat->valueLabel()->contentSize().width, 100.0f);
    EXPECT_FLOAT_EQ(stat->valueLabel()->scaleX(), 1.0f);
}

TEST_F(CircleButtonWidgetTest, MissingOverlayFrameLeavesAPlainFace) {
    // The overlay is built during create, so the cache has to be emptied before the buttons are
    // made.
    engine::SpriteFrameCache::instance().clear();
    CircleButton* button = CircleButton::create(100, blue, darkBlue);
    StatCircleButton* stat = StatCircleButton::create(100, blue, darkBlue);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(stat, nullptr);
    EXPECT_TRUE(WidgetStage::childrenOf<Sprite>(button).empty());
    // With no overlay to change, this call must do nothing rather than follow a null pointer.
    stat->disableOpacity();
    EXPECT_EQ(stat->overlay(), nullptr);
}

} // namespace
