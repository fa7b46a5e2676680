/*
 * Checks the round on/off switch: its value, its two circles, its colours, and the images or text
 * placed on it. The switch holds one circle for each state and shows the one that matches its
 * value, so most tests change the value and then look at which circle is visible. Images belong to
 * the circles and so follow the state, while a text caption belongs to the switch itself and
 * stays. No time is stepped here, since the changes must show at once.
 */
#include "widgets/ToggleOnOff.h"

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

// The circle colours before any theme is set: 13, 155 and 50 out of 255 for on, and black for off.
constexpr Color4F green{13.0f / 255.0f, 155.0f / 255.0f, 50.0f / 255.0f, 1.0f};
constexpr Color4F black{0.0f, 0.0f, 0.0f, 1.0f};

class ToggleOnOffWidgetTest : public testing::Test {
protected:
    static ToggleOnOff* makeToggle(bool value) {
        ToggleOnOff* toggle = ToggleOnOff::create(90, value);
        EXPECT_NE(toggle, nullptr);
        // EXPECT records a failure but goes on, so a null toggle still has to be kept from the
        // call below. The caller gets the null back.
        if (toggle)
            toggle->setAnchorPoint({0.5f, 0.5f});
        return toggle;
    }
    // Whether `node` would show on screen, looking at its ancestors inside `toggle` too.
    static bool shows(const engine::Node* node, const ToggleOnOff* toggle) {
        // A node's own flag says nothing about a hidden parent, so the walk climbs until it meets
        // the toggle, whose own flag is not looked at. A cross with its flag set still counts as
        // hidden when the off circle above it is.
        for (; node && node != toggle; node = node->parent()) {
            if (!node->isVisible())
                return false;
        }
        return true;
    }

    WidgetStage stage;
};

TEST_F(ToggleOnOffWidgetTest, CreatedStateShowsOnlyItsCircle) {
    for (const bool value : {true, false}) {
        // Names the state in a failure message, as both rounds run the same checks.
        SCOPED_TRACE(value ? "on" : "off");
        ToggleOnOff* toggle = makeToggle(value);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->getValue(), value);
        // Just one circle shows for either value: true gives on shown and off hidden, false the
        // reverse.
        EXPECT_EQ(toggle->onCircle()->isVisible(), value);
        EXPECT_EQ(toggle->offCircle()->isVisible(), !value);
        EXPECT_EQ(toggle->contentSize(), engine::Size(90, 90));

        const engine::DrawNode::Circle on = WidgetStage::onlyCircle(toggle->onCircle());
        const engine::DrawNode::Circle off = WidgetStage::onlyCircle(toggle->offCircle());
        EXPECT_EQ(on.center, Vec2(45.0f, 45.0f));
        EXPECT_FLOAT_EQ(on.radius, 45.0f);
        EXPECT_EQ(on.color, green);
        EXPECT_EQ(off.center, on.center);
        EXPECT_EQ(off.color, black);

        // The overlay covers the toggle at full opacity, over both circles.
        const auto overlays = WidgetStage::childrenOf<Sprite>(toggle);
        ASSERT_EQ(overlays.size(), 1u);
        EXPECT_EQ(overlays[0]->opacity(), 255);
        expectRect(overlays[0]->boundingBox(), Rect(0, 0, 90, 90));
        EXPECT_EQ(toggle->sortedChildren().back(), overlays[0]);
    }
}

TEST_F(ToggleOnOffWidgetTest, SetValueAndToggle) {
    ToggleOnOff* toggle = makeToggle(false);
    toggle->setValue(true);
    // Setting the same value again must leave it alone; a call that flipped the state would end at
    // false here.
    toggle->setValue(true);
    EXPECT_TRUE(toggle->getValue());
    EXPECT_TRUE(toggle->onCircle()->isVisible());
    EXPECT_FALSE(toggle->offCircle()->isVisible());

    toggle->toggle();
    EXPECT_FALSE(toggle->getValue());
    EXPECT_FALSE(toggle->onCircle()->isVisible());
    EXPECT_TRUE(toggle->offCircle()->isVisible());
    toggle->toggle();
    EXPECT_TRUE(toggle->getValue());
    EXPECT_TRUE(toggle->onCircle()->isVisible());
}

TEST_F(ToggleOnOffWidgetTest, ThemeRecoloursBothCirclesAndKeepsTheState) {
    ToggleOnOff* toggle = makeToggle(false);
    const Color4F orange{1.0f, 0.5f, 0.0f, 1.0f};
    const Color4F grey{0.4f, 0.4f, 0.4f, 1.0f};
    // The theme is set while the switch is off, so the on circle is recoloured while hidden. The
    // toggle further down then brings that circle into view.
    toggle->setTheme(orange, grey);
    EXPECT_FALSE(toggle->getValue());
    EXPECT_TRUE(toggle->offCircle()->isVisible());
    EXPECT_EQ(WidgetStage::onlyCircle(toggle->offCircle()).color, grey);
    EXPECT_EQ(WidgetStage::onlyCircle(toggle->onCircle()).color, orange);
    toggle->toggle();
    EXPECT_TRUE(toggle->onCircle()->isVisible());
}

TEST_F(ToggleOnOffWidgetTest, ImagesShowTickWhenOnAndTintedCrossWhenOff) {
    ToggleOnOff* toggle = makeToggle(true);
    toggle->setAsImage();
    // The tick is looked up under the on circle and the cross under the off circle, so showing or
    // hiding a circle takes its image along.
    const auto ticks = WidgetStage::childrenOf<Sprite>(toggle->onCircle());
    const auto crosses = WidgetStage::childrenOf<Sprite>(toggle->offCircle());
    ASSERT_EQ(ticks.size(), 1u);
    ASSERT_EQ(crosses.size(), 1u);
    EXPECT_EQ(ticks[0]->position(), Vec2(45.0f, 45.0f));
    // White is the neutral tint and leaves the tick's own colours as they are; the cross is
    // darkened by its tint.
    EXPECT_EQ(ticks[0]->color(), engine::Color3B::white());
    EXPECT_EQ(crosses[0]->color(), (engine::Color3B{61, 46, 53}));

    // The check has to go through the ancestors, because it is the circle that gets hidden and not
    // the image.
    EXPECT_TRUE(shows(ticks[0], toggle));
    EXPECT_FALSE(shows(crosses[0], toggle));
    toggle->toggle();
    EXPECT_FALSE(shows(ticks[0], toggle));
    EXPECT_TRUE(shows(crosses[0], toggle));
}

TEST_F(ToggleOnOffWidgetTest, TextCaptionShowsInBothStates) {
    ToggleOnOff* toggle = makeToggle(false);
    toggle->setAsText("5x5", 30);
    // The labels are found directly under the toggle and not under a circle, so hiding either
    // circle leaves them showing.
    const auto labels = WidgetStage::childrenOf<Label>(toggle);
    ASSERT_EQ(labels.size(), 2u);
    const Label* shadow = labels[0];
    const Label* caption = labels[1];
    // The anchor differs from the caption's by 0.005 and 0.015, which puts the shadow slightly
    // right of and below the white text, although both labels share one position.
    EXPECT_EQ(shadow->anchorPoint(), Vec2(0.495f, 0.615f));
    EXPECT_EQ(shadow->textColor(), (Color4B{0, 0, 0, 200}));
    EXPECT_EQ(caption->anchorPoint(), Vec2(0.5f, 0.6f));
    EXPECT_EQ(caption->textColor(), Color4B::white());
    for (const Label* label : labels) {
        EXPECT_EQ(label->string(), "5x5");
        EXPECT_EQ(label->fontPath(), "fonts/GothamBold.ttf");
        EXPECT_EQ(label->position(), Vec2(45.0f, 45.0f));
        EXPECT_TRUE(shows(label, toggle));
    }
    EXPECT_EQ(toggle->sortedChildren().back(), caption) << "the caption draws above the overlay";
}

} // namespace
