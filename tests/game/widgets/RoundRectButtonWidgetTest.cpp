/*
 * Checks the capsule-shaped button: the shape it draws, its caption with shadow and sub-text, and
 * how its look follows presses and the disabled state. The fixture puts one 300 x 80 button into
 * the stage's scene, and the tests call its methods and read back the drawn shape and the labels.
 * State changes show in the fill colour, which the tests read through one helper that also checks
 * that a single shape is drawn. Scaling takes time, so it is checked after stepping the harness,
 * while repainting shows at once.
 */
#include "state/VisibleArea.h"
#include "widgets/RoundRectButton.h"

#include "game/WidgetStage.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Label;
using engine::Vec2;
using tilecrest_test::WidgetStage;

constexpr Color4F orange{1.0f, 0.6f, 0.1f, 1.0f};
constexpr Color4F darkOrange{0.8f, 0.4f, 0.0f, 1.0f};

class RoundRectButtonWidgetTest : public testing::Test {
protected:
    void SetUp() override {
        button = RoundRectButton::create({300, 80}, orange, darkOrange);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(button, nullptr);
        stage.scene->addChild(button);
    }

    // The button draws exactly one capsule; its fill.
    Color4F fill() const {
        // EXPECT and not ASSERT, since ASSERT returns without a value and would not compile in a
        // function that returns a colour. A repaint that kept the old shape would be counted here
        // as two.
        EXPECT_EQ(button->shapes().size(), 1u);
        // Calling back on an empty list is undefined, so a button without shapes yields a default
        // colour and the comparison in the test fails instead.
        return button->shapes().empty() ? Color4F{} : button->shapes().back().segment.color;
    }

    WidgetStage stage;
    RoundRectButton* button = nullptr;
};

TEST_F(RoundRectButtonWidgetTest, CapsuleOfA300By80Button) {
    EXPECT_EQ(button->contentSize(), engine::Size(300, 80));
    EXPECT_EQ(button->anchorPoint(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(button->disabled);
    ASSERT_EQ(button->shapes().size(), 1u);
    const DrawNode::Shape& shape = button->shapes()[0];
    ASSERT_EQ(shape.kind, DrawNode::ShapeKind::Segment);
    // The radius is half the height, 40, and the segment's ends are set in by as much: 40 and 300
    // - 40 = 260. The round caps then reach exactly 0 and 300.
    EXPECT_EQ(shape.segment.from, Vec2(40.0f, 40.0f));
    EXPECT_EQ(shape.segment.to, Vec2(260.0f, 40.0f));
    EXPECT_FLOAT_EQ(shape.segment.radius, 40.0f);
    EXPECT_EQ(shape.segment.color, orange);

    button->enableGlossy();
    ASSERT_NE(button->overlay(), nullptr);
    EXPECT_EQ(button->overlay()->position(), Vec2(150.0f, 40.0f));
    // Each axis has its own factor, about 0.68 across and 0.72 up, so the overlay fills the button
    // without keeping its proportions.
    EXPECT_FLOAT_EQ(button->overlay()->scaleX(), 300.0f / 444.0f);
    EXPECT_FLOAT_EQ(button->overlay()->scaleY(), 80.0f / 111.0f);
}

TEST_F(RoundRectButtonWidgetTest, CaptionWithShadow) {
    button->setAsTextButton("PLAY LEVEL", 30, "fonts/GothamBold.ttf");
    const auto labels = WidgetStage::childrenOf<Label>(button);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], button->shadowLabel()) << "the shadow goes on first, under the caption";
    EXPECT_EQ(labels[1], button->captionLabel());
    for (const Label* label : labels) {
        EXPECT_EQ(label->string(), "PLAY LEVEL");
        EXPECT_EQ(label->fontPath(), "fonts/GothamBold.ttf");
        EXPECT_FLOAT_EQ(label->fontSize(), 30.0f);
        EXPECT_EQ(label->position(), Vec2(150.0f, 40.0f));
        EXPECT_EQ(label->horizontalAlignment(), engine::HorizontalAlignment::Center);
    }
    // A smaller x anchor moves the text right and a larger y anchor moves it down. For a label of
    // 200 x 40 the shadow lies 1 point right of the caption and 0.6 below it.
    EXPECT_EQ(button->shadowLabel()->anchorPoint(), Vec2(0.495f, 0.615f));
    EXPECT_EQ(button->shadowLabel()->textColor(), (Color4B{0, 0, 0, 120}));
    EXPECT_EQ(button->captionLabel()->anchorPoint(), Vec2(0.5f, 0.6f));
    EXPECT_EQ(button->captionLabel()->textColor(), Color4B::white());
}

TEST_F(RoundRectButtonWidgetTest, DisableThenEnableRestoresTheNormalLook) {
    button->setAsTextButton("CONTINUE", 30, "fonts/GothamBold.ttf");
    button->disable();
    EXPECT_TRUE(button->disabled);
    EXPECT_EQ(fill(), (Color4F{0.0f, 0.0f, 0.0f, 0.6f}));
    EXPECT_EQ(button->captionLabel()->opacity(), 200);
    EXPECT_EQ(button->contentSize(), engine::Size(300, 80));

    button->enable();
    EXPECT_FALSE(button->disabled);
    EXPECT_EQ(fill(), orange);
    EXPECT_EQ(button->captionLabel()->opacity(), 255);
}

TEST_F(RoundRectButtonWidgetTest, PressAndReleaseRepaintAndScale) {
    // The button starts with its anchor in the corner; this one makes it shrink about its middle.
    button->setAnchorPoint({0.5f, 0.5f});
    button->touchBegan();
    EXPECT_EQ(fill(), darkOrange);
    stage.harness.step(0.1f);
    EXPECT_FLOAT_EQ(button->scaleX(), 0.95f);
    button->touchEnded();
    EXPECT_EQ(fill(), orange);
    stage.harness.step(0.1f);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
}

TEST_F(RoundRectButtonWidgetTest, ReleaseOfADisabledButtonRepaintsButStaysDisabled) {
    button->setAsTextButton("SHARE", 30, "fonts/GothamBold.ttf");
    button->touchBegan();
    // Disabling comes between press and release, so the release reaches a button that is already
    // disabled.
    button->disable();
    EXPECT_EQ(fill(), (Color4F{0.0f, 0.0f, 0.0f, 0.6f}));
    button->touchEnded();
    // The release paints the normal fill whatever the flag says, while the flag and the caption's
    // opacity keep their disabled values. The fill alone therefore does not tell whether a button
    // is disabled.
    EXPECT_EQ(fill(), orange);
    EXPECT_TRUE(button->disabled);
    EXPECT_EQ(button->captionLabel()->opacity(), 200);
}

TEST_F(RoundRectButtonWidgetTest, ChangeTextAfterAddSubTextKeepsTheSubText) {
    button->setAsTextButton("REVEAL A LETTER", 28, "fonts/GothamBold.ttf");
    button->addSubText("(1 HINT)");
    // Lowering the y anchor from 0.6 to 0.3 lifts the caption by 0.3 of its height, 12 points for
    // a label 40 high, to make room below. The shadow's anchor drops by the same 0.3, so its
    // offset is kept.
    EXPECT_EQ(button->captionLabel()->anchorPoint(), Vec2(0.5f, 0.3f));
    EXPECT_EQ(button->shadowLabel()->anchorPoint(), Vec2(0.495f, 0.315f));
    const auto labels = WidgetStage::childrenOf<Label>(button);
    ASSERT_EQ(labels.size(), 3u);
    Label* subText = labels[2];
    EXPECT_EQ(subText->string(), "(1 HINT)");
    EXPECT_EQ(subText->fontPath(), "fonts/GothamBold.ttf");
    EXPECT_FLOAT_EQ(subText->fontSize(), 20.0f);
    EXPECT_EQ(subText->anchorPoint(), Vec2(0.5f, 0.0f));
    // The height goes through the same conversion as in the button, so the expected value holds
    // for whatever screen the stage has.
    EXPECT_EQ(subText->position(), Vec2(150.0f, VisibleArea::getHeight(10.0f)));

    button->changeText("LOGOUT FACEBOOK");
    EXPECT_EQ(button->captionLabel()->string(), "LOGOUT FACEBOOK");
    EXPECT_EQ(button->shadowLabel()->string(), "LOGOUT FACEBOOK");
    EXPECT_EQ(subText->string(), "(1 HINT)");
}

TEST_F(RoundRectButtonWidgetTest, WithoutCaptionTextChangesAndStatesAreSafe) {
    // No caption or shadow exists yet, so these three calls must cope with missing labels and must
    // not create them.
    button->changeText("NOTHING");
    button->disable();
    button->enable();
    EXPECT_TRUE(WidgetStage::childrenOf<Label>(button).empty());
    EXPECT_EQ(fill(), orange);
}

} // namespace
