/*
 * Runs a SettingsPanel inside a test stage and checks what a player's taps lead to: switch values,
 * captions, stored settings, sounds, logged events and the requests that reach the bridge. The
 * fixture leaves the panel closed, so a test must call openSettings before it taps anything. The
 * bridge records requests, and the tests play the platform's part by setting its loggedIn flag and
 * then calling the panel's login callback. Closing takes time as well, so tests that look at the
 * closed panel or open it again first step the stage by 0.3 seconds.
 */
#include "panels/SettingsPanel.h"

#include "game/SceneTest.h"

#include "state/GameSettings.h"
#include "state/Preferences.h"
#include "state/StoredValue.h"
#include "widgets/RoundRectButton.h"
#include "widgets/ToggleOnOff.h"

#include "engine/audio/SoundEffects.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SettingsPanelTest : public SceneTest {
protected:
    void SetUp() override {
        // SoundEffects is one shared instance that outlives a test, so the volume is set here
        // rather than inherited from whatever ran before.
        engine::SoundEffects::instance().setVolume(1.0f);
        engine::Scene* scene = engine::Scene::create();
        settings = SettingsPanel::create();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the
        // pointer without checking it again.
        ASSERT_NE(settings, nullptr);
        scene->addChild(settings);
        stage.run(scene);
    }

    // Half a second outlasts the slide, so positions read and taps sent afterwards meet the panel
    // at rest.
    void openSettings() {
        settings->open();
        stage.step(0.5f);
    }

    RoundRectButton* button(const std::string& name) { return find<RoundRectButton>(name); }
    std::string facebookCaption() { return button("facebookButton")->captionLabel()->string(); }
    ToggleOnOff* soundToggle() { return find<ToggleOnOff>("soundToggle"); }

    SettingsPanel* settings = nullptr;
};

TEST_F(SettingsPanelTest, SlidesInFromTheRightOverThreeQuarters) {
    engine::Node* panel = find<engine::Node>("settingsPanel");
    EXPECT_FALSE(settings->isVisible());
    // Closed, the panel's left edge lies at 640, the width of the screen, so it waits just outside
    // the right side.
    EXPECT_FLOAT_EQ(panel->position().x, 640.0f);
    // Stored after the panel was created, so the switch shows off only if the value is read later
    // than creation.
    saveData().soundOnOff.asFalse();
    openSettings();
    EXPECT_TRUE(settings->isVisible());
    // Three quarters of 640 is 480, and 640 - 480 = 160: the open panel ends exactly at the right
    // edge and leaves the left quarter free.
    EXPECT_FLOAT_EQ(panel->position().x, 160.0f);
    EXPECT_FLOAT_EQ(panel->contentSize().width, 480.0f);
    EXPECT_FALSE(soundToggle()->getValue());
    EXPECT_EQ(facebookCaption(), "CONNECT FACEBOOK");
    EXPECT_EQ(bridge->timesLogged("Settings Open"), 1);
    EXPECT_EQ(playedCount("sound/slider_open.mp3"), 1);
}

TEST_F(SettingsPanelTest, TheSoundSwitchSetsTheVolumeAndTheStoredSetting) {
    openSettings();
    tap(soundToggle());
    EXPECT_FALSE(soundToggle()->getValue());
    EXPECT_FALSE(saveData().soundOnOff.asBool());
    EXPECT_FLOAT_EQ(stage.sounds().volume(), 0.0f);
    // The click is asked for after the volume went to 0, so switching off is silent.
    ASSERT_FALSE(stage.sounds().played().empty());
    // The opening sound is in the list too, so the last entry is the one that belongs to this tap.
    EXPECT_EQ(stage.sounds().played().back().assetPath, "sound/toggle.wav");

    tap(soundToggle());
    EXPECT_TRUE(soundToggle()->getValue());
    EXPECT_TRUE(saveData().soundOnOff.asBool());
    EXPECT_FLOAT_EQ(stage.sounds().volume(), 1.0f);
    // Both presses ask for the click, including the one made at volume 0.
    EXPECT_EQ(playedCount("sound/toggle.wav"), 2);
}

TEST_F(SettingsPanelTest, ATapEndingInTheLeftQuarterClosesItEvenFromAButton) {
    openSettings();
    // The touch starts on a button and ends at x = 80, inside the free strip from 0 to 160. Where
    // the finger lifts decides the outcome, so the panel closes and the button does not fire.
    const engine::Vec2 rate = centreOf(button("rateButton"));
    stage.touchDownAt(rate);
    stage.touchMoveAt({80.0f, rate.y});
    stage.touchUpAt({80.0f, rate.y});
    // The event is logged as the touch ends, while the panel becomes invisible only after the
    // slide back.
    EXPECT_EQ(bridge->timesLogged("Settings Close"), 1);
    EXPECT_FALSE(bridge->requested("openUrl " + GameSettings::getInstance()->storePageUrl));
    stage.step(0.3f);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_FLOAT_EQ(find<engine::Node>("settingsPanel")->position().x, 640.0f);
    // Closed, it takes no touches.
    stage.tapAt({80.0f, 500.0f});
    EXPECT_EQ(bridge->timesLogged("Settings Close"), 1);
}

TEST_F(SettingsPanelTest, TheBackArrowCloses) {
    openSettings();
    tap(find<engine::Node>("settingsBackIcon"));
    EXPECT_EQ(bridge->timesLogged("Settings Close"), 1);
    EXPECT_EQ(playedCount("sound/slider_close.mp3"), 1);
}

TEST_F(SettingsPanelTest, LeaderboardClosesThePanelFirst) {
    openSettings();
    tap(button("leaderboardButton"));
    // Comparing the whole list fixes the order as well: the close is logged before the leaderboard
    // event, with nothing else in between.
    EXPECT_EQ(bridge->events, (std::vector<std::string>{"Settings Open", "Settings Close", "Leaderboard"}));
    EXPECT_TRUE(bridge->requested("showLeaderboard"));
}

TEST_F(SettingsPanelTest, ContactAndRateOpenTheConfiguredAddresses) {
    openSettings();
    tap(button("contactButton"));
    tap(button("rateButton"));
    const GameSettings* config = GameSettings::getInstance();
    // The two presses must produce exactly these requests in this order, with the addresses taken
    // from the configuration.
    EXPECT_EQ(bridge->requests, (std::vector<std::string>{"openEmail " + config->supportEmail,
                                                          "openUrl " + config->storePageUrl}));
    EXPECT_EQ(bridge->timesLogged("Contact Us"), 1);
    EXPECT_EQ(bridge->timesLogged("Settings Rate Us"), 1);
    // These buttons make no touch sound, and the panel stays open behind whatever they launch.
    EXPECT_EQ(playedCount("sound/button_touch.wav"), 0);
    EXPECT_TRUE(settings->isOpen());
}

TEST_F(SettingsPanelTest, FacebookConnectsAndLogsOut) {
    openSettings();
    tap(button("facebookButton"));
    EXPECT_EQ(bridge->requests, std::vector<std::string>{"loginToFacebook"});
    EXPECT_EQ(bridge->timesLogged("Settings FB Connect"), 1);
    // Only the Facebook button waits for the answer: a second press asks nothing more, the rest of the
    // panel stays usable.
    tap(button("facebookButton"));
    tap(button("contactButton"));
    // Two requests are the login and the email; the second Facebook press added none.
    EXPECT_EQ(bridge->requests.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that ignores the address.
    EXPECT_EQ(bridge->requests.back().rfind("openEmail", 0), 0u);

    // The callback carries no result, so the bridge's login state has to be set before it is
    // called.
    bridge->loggedIn = true;
    settings->onFacebookLoginCallback();
    EXPECT_EQ(facebookCaption(), "LOGOUT FACEBOOK");

    tap(button("facebookButton"));
    EXPECT_EQ(bridge->requests.back(), "logoutFromFacebook");
    // The caption changes back without the test sending an answer to the logout.
    EXPECT_EQ(facebookCaption(), "CONNECT FACEBOOK");
    EXPECT_EQ(bridge->timesLogged("Settings FB Logout"), 1);

    // Reopened while logged in, the caption offers the logout.
    bridge->loggedIn = true;
    settings->close();
    stage.step(0.3f);
    openSettings();
    EXPECT_EQ(facebookCaption(), "LOGOUT FACEBOOK");
}

TEST_F(SettingsPanelTest, AFailedLoginKeepsTheConnectCaption) {
    openSettings();
    tap(button("facebookButton"));
    // loggedIn is still false here, which is what makes this answer a failed login.
    settings->onFacebookLoginCallback();
    EXPECT_EQ(facebookCaption(), "CONNECT FACEBOOK");
    // Answered, the button asks again.
    tap(button("facebookButton"));
    EXPECT_EQ(bridge->requests, (std::vector<std::string>{"loginToFacebook", "loginToFacebook"}));
}

// The player's switches: each shows its stored value when the panel opens and stores a press.
TEST_F(SettingsPanelTest, ThePreferenceSwitchesStoreWhatTheyShow) {
    struct Switch {
        const char* name;
        const char* key;
        bool atFirst;
    };
    const Switch switches[] = {
        {"largeTextToggle", Preferences::largeTextKey, false},
        {"reducedMotionToggle", Preferences::reducedMotionKey, false},
        {"vibrationToggle", Preferences::vibrationKey, true},
    };
    // The panel is opened once for the three switches, so pressing one must not disturb the first
    // value of the next.
    openSettings();
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        ToggleOnOff* toggle = find<ToggleOnOff>(s.name);
        EXPECT_EQ(toggle->getValue(), s.atFirst);
        // Sounds add up over the loop, so the count before the tap is kept and compared with the
        // count after it.
        const int clicks = playedCount("sound/toggle.wav");
        tap(toggle);
        EXPECT_EQ(toggle->getValue(), !s.atFirst);
        // The value is stored as text: vibration starts on, so its press stores "0", while the
        // other two store "1".
        EXPECT_EQ(StoredValue(s.key).asString(), s.atFirst ? "0" : "1");
        EXPECT_EQ(playedCount("sound/toggle.wav"), clicks + 1);
    }
    EXPECT_TRUE(Preferences::largeText());
    EXPECT_TRUE(Preferences::reducedMotion());
    EXPECT_FALSE(Preferences::vibration());

    settings->close();
    stage.step(0.3f);
    // Changed while the panel is closed, so the switch shows it only if opening reads the stored
    // value again.
    StoredValue(Preferences::vibrationKey).asTrue();
    openSettings();
    EXPECT_TRUE(find<ToggleOnOff>("vibrationToggle")->getValue());
}

// Labels take their size when they are made, so switching large text asks for the screen again.
TEST_F(SettingsPanelTest, SwitchingLargeTextAsksForTheScreenAgainOnClosing) {
    int rebuilt = 0;
    settings->setTextSizeChangedHandler([&rebuilt] { ++rebuilt; });
    openSettings();
    tap(find<ToggleOnOff>("reducedMotionToggle"));
    settings->close();
    stage.step(0.3f);
    // Closing alone does not call the handler, nor does changing another preference.
    EXPECT_EQ(rebuilt, 0);

    openSettings();
    tap(find<ToggleOnOff>("largeTextToggle"));
    // The second press restores the size the panel was opened with, so there is nothing to
    // rebuild: off, on, off.
    tap(find<ToggleOnOff>("largeTextToggle"));
    settings->close();
    stage.step(0.3f);
    EXPECT_EQ(rebuilt, 0);

    openSettings();
    tap(find<ToggleOnOff>("largeTextToggle"));
    settings->close();
    // Checked without a time step, because the handler is called from within close itself.
    EXPECT_EQ(rebuilt, 1);
}

} // namespace
