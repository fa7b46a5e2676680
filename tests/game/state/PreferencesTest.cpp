/*
 * Checks what the player's settings read as before and after they are set, and how the large-text
 * setting changes labels. Reduced motion has two sources, a stored choice and a flag from the
 * platform. TextSize looks at the large-text setting when it is called, so a label made earlier
 * can still grow.
 */
#include "state/Preferences.h"
#include "state/StoredValue.h"
#include "state/TextSize.h"

#include "game/SceneTest.h"

#include "state/Fonts.h"

#include "engine/scene/Label.h"

#include <gtest/gtest.h>

namespace {

class PreferencesTest : public SceneTest {
protected:
    // The platform's flag is static and would otherwise carry over into later tests.
    ~PreferencesTest() override { Preferences::setPlatformPrefersReducedMotion(false); }
};

TEST_F(PreferencesTest, UnsetKeysReadAsTheirDefaultsAndReducedMotionAsThePlatformAsks) {
    EXPECT_FALSE(Preferences::largeText());
    EXPECT_TRUE(Preferences::vibration());
    EXPECT_FALSE(Preferences::reducedMotion());
    Preferences::setPlatformPrefersReducedMotion(true);
    EXPECT_TRUE(Preferences::reducedMotion());
    // The player's own choice wins over the platform's either way.
    Preferences::setReducedMotion(false);
    EXPECT_FALSE(Preferences::reducedMotion());
    // A refusal is stored as "0", which keeps it apart from an unset key that would follow the
    // platform.
    EXPECT_EQ(StoredValue(Preferences::reducedMotionKey).asString(), "0");

    Preferences::setVibration(false);
    EXPECT_FALSE(Preferences::vibration());
    Preferences::setLargeText(true);
    EXPECT_TRUE(Preferences::largeText());
}

TEST_F(PreferencesTest, LargeTextGrowsALabelOnlyWhereItStillFits) {
    engine::Label* label = engine::Label::create("LEADERBOARD", Fonts::medium, 30);
    ASSERT_NE(label, nullptr);
    const float usualWidth = label->contentSize().width;
    EXPECT_FALSE(TextSize::enlarge(label, {usualWidth * 2, 0}));
    EXPECT_FLOAT_EQ(label->fontSize(), 30.0f);

    Preferences::setLargeText(true);
    // Large text is 1.25 times the usual size, 30 to 37.5, so 1.1 times the width is too little
    // and 1.3 is enough. The height of 0 sets no limit.
    EXPECT_FALSE(TextSize::enlarge(label, {usualWidth * 1.1f, 0}));
    EXPECT_FLOAT_EQ(label->fontSize(), 30.0f);
    EXPECT_TRUE(TextSize::enlarge(label, {usualWidth * 1.3f, 0}));
    EXPECT_FLOAT_EQ(label->fontSize(), 37.5f);

    // A label whose text changes starts from its usual size each time.
    TextSize::setText(label, "A MUCH LONGER CAPTION", 30, {usualWidth * 1.3f, 0});
    EXPECT_FLOAT_EQ(label->fontSize(), 30.0f);
    TextSize::setText(label, "RATE US", 30, {usualWidth * 1.3f, 0});
    EXPECT_FLOAT_EQ(label->fontSize(), 37.5f);

    // In a box, the wrapped text must still fit the box's height.
    engine::Label* boxed = engine::Label::create("ONE TWO THREE FOUR", Fonts::medium, 30, {200, 80});
    ASSERT_NE(boxed, nullptr);
    EXPECT_FALSE(TextSize::enlarge(boxed));
    EXPECT_FLOAT_EQ(boxed->fontSize(), 30.0f);
}

} // namespace
