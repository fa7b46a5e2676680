/*
 * Plays purchases, invites and shares through a StorePanel and checks the credited hints, the
 * stored rewards, the logged events and the touch gate. A press sends a request to the bridge and
 * closes the gate; the test then gives the answer by calling the store's callback, which opens it
 * again. The gate belongs to the shared director, not to the store, so it must also open when the
 * scene is replaced during a request. In that case the answers go to LateStoreAnswers, which
 * credits them in the store's place.
 */
#include "panels/StorePanel.h"

#include "game/HintDisplay.h"
#include "game/SceneTest.h"

#include "panels/LateStoreAnswers.h"
#include "widgets/CircleButton.h"
#include "widgets/RoundRectButton.h"

#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tilecrest_test::HintDisplay;

class StorePanelTest : public SceneTest {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        display = HintDisplay::create();
        scene->addChild(display);
        store = StorePanel::create();
        ASSERT_NE(store, nullptr);
        // The store hangs below the HintDisplay, whose updates counter tells the tests how often
        // an answer refreshed it.
        display->addChild(store);
        stage.run(scene);
    }

    // The store ignores presses until it has finished opening, so the tests must step past the
    // growth before they tap.
    void openStore() {
        store->open();
        stage.step(0.5f);
    }

    // The button's name is built from the pack's caption, so "25" finds "pack25".
    CircleButton* pack(const std::string& hints) { return find<CircleButton>("pack" + hints); }
    RoundRectButton* invite() { return find<RoundRectButton>("inviteButton"); }
    RoundRectButton* share() { return find<RoundRectButton>("shareButton"); }
    // Reads the saved count, so a credit has to reach the stored data to be seen.
    int hints() { return saveData().currentHintCount.asInt(); }
    // The gate is the touch switch of the whole event dispatcher: while it is closed, other
    // buttons get no touches either.
    bool gateOpen() { return engine::Director::instance().eventDispatcher().touchesEnabled(); }
    std::size_t requestCount() const { return bridge->requests.size(); }

    HintDisplay* display = nullptr;
    StorePanel* store = nullptr;
};

TEST_F(StorePanelTest, OpensWithEveryButtonEnabled) {
    EXPECT_FALSE(store->isVisible());
    openStore();
    EXPECT_TRUE(store->isVisible());
    EXPECT_FALSE(invite()->disabled);
    EXPECT_FALSE(share()->disabled);
    EXPECT_EQ(bridge->timesLogged("Store Open"), 1);
    EXPECT_EQ(playedCount("sound/slider_open.mp3"), 1);
}

TEST_F(StorePanelTest, EachPackBuysItsItemAndCreditsItsHints) {
    int expected = hints();
    for (std::size_t i = 0; i < StorePanel::hintPacks.size(); ++i) {
        const StorePanel::HintPack& hintPack = StorePanel::hintPacks[i];
        SCOPED_TRACE(hintPack.itemId);
        // A successful purchase closes the store, so it is opened again for the next pack.
        openStore();
        tap(pack(hintPack.caption));
        EXPECT_EQ(bridge->requests.back(), std::string("buyItem ") + hintPack.itemId);
        EXPECT_EQ(bridge->timesLogged(hintPack.pressEvent), 1);
        EXPECT_FALSE(gateOpen());
        // The store must be the bridge's listener by the time the request is out, or the answer
        // would not reach it.
        EXPECT_EQ(bridge->listener, store);

        store->onPurchaseSuccess(hintPack.itemId);
        expected += hintPack.hints;
        EXPECT_EQ(hints(), expected);
        EXPECT_EQ(bridge->timesLogged(hintPack.successEvent), 1);
        // One refresh and one close per purchase, so both counters equal the number of packs
        // bought so far.
        EXPECT_EQ(display->updates, static_cast<int>(i) + 1);
        EXPECT_TRUE(gateOpen());
        EXPECT_EQ(bridge->timesLogged("Store Close"), static_cast<int>(i) + 1);
        stage.step(0.3f);
        EXPECT_FALSE(store->isVisible());
    }
    // The first 25 is the count a new player starts with; the rest are the five packs, 900 in
    // total.
    EXPECT_EQ(expected, 25 + 25 + 50 + 100 + 200 + 500);
    EXPECT_EQ(playedCount("sound/button_touch.wav"), 5);
}

TEST_F(StorePanelTest, NothingIsBoughtBeforeTheStoreHasOpened) {
    // Where the first pack lies once the store is open.
    openStore();
    // The place is measured on the fully open store, because the packs lie elsewhere or are
    // smaller while it grows.
    const engine::Vec2 packPlace = centreOf(pack(StorePanel::hintPacks[0].caption));
    store->close();
    stage.step(0.5f);
    ASSERT_FALSE(store->isVisible());

    // A tap in the frame the store opens in, one while it grows, and a press begun while it grows and
    // lifted once it is open: none of them buys anything.
    store->open();
    stage.tapAt(packPlace);
    stage.step(0.1f);
    stage.tapAt(packPlace);
    stage.touchDownAt(packPlace);
    stage.step(0.4f);
    // By now 0.5 seconds have passed and the store is open, but the press began too early to
    // count.
    stage.touchUpAt(packPlace);
    EXPECT_EQ(requestCount(), 0u);
    EXPECT_TRUE(store->isVisible());
    EXPECT_TRUE(gateOpen());

    // Open, the same place buys the pack.
    stage.tapAt(packPlace);
    EXPECT_EQ(bridge->requests.back(), std::string("buyItem ") + StorePanel::hintPacks[0].itemId);
}

TEST_F(StorePanelTest, WhileAPurchaseIsOutNoTouchIsTaken) {
    openStore();
    tap(pack("500"));
    // Taken after the first purchase went out, so any further request would raise it.
    const std::size_t requests = requestCount();
    tap(pack("25"));
    tap(invite());
    EXPECT_EQ(requestCount(), requests);
    EXPECT_EQ(hints(), 25);
}

TEST_F(StorePanelTest, AFailedPurchaseChangesNothingAndTheStoreStaysOpen) {
    openStore();
    tap(pack("100"));
    store->onPurchaseFailed("cancelled");
    EXPECT_TRUE(gateOpen());
    // The count is still the starting 25, and the open gate lets the player try another pack.
    EXPECT_EQ(hints(), 25);
    EXPECT_EQ(display->updates, 0);
    EXPECT_EQ(bridge->timesLogged("Store Buy Cancelled"), 1);
    EXPECT_EQ(bridge->timesLogged("Store Close"), 0);
    // Longer than the closing takes, so a store that was on its way out would have vanished by
    // now.
    stage.step(0.5f);
    EXPECT_TRUE(store->isVisible());
    tap(pack("25"));
    EXPECT_EQ(bridge->requests.back(), "buyItem com.quillmark.hints25");
}

TEST_F(StorePanelTest, AnUnknownItemCreditsNothingButClosesTheStore) {
    openStore();
    tap(pack("50"));
    store->onPurchaseSuccess("com.quillmark.hints9999");
    // The credit follows the item named in the answer, not the pack that was pressed, so the 50
    // hints are not given.
    EXPECT_EQ(hints(), 25);
    EXPECT_EQ(bridge->timesLogged("Store Buy2 Done"), 0);
    EXPECT_EQ(display->updates, 1);
    EXPECT_EQ(bridge->timesLogged("Store Close"), 1);
}

TEST_F(StorePanelTest, APackDraggedOffSpringsBackAndBuysNothing) {
    openStore();
    CircleButton* fifty = pack("50");
    const engine::Vec2 centre = centreOf(fifty);
    stage.touchDownAt(centre);
    EXPECT_TRUE(fifty->pressedCircle()->isVisible());
    stage.touchMoveAt(centre + engine::Vec2(0.0f, -90.0f));
    // The pressed look goes away as soon as the finger leaves the circle, before it is lifted.
    EXPECT_FALSE(fifty->pressedCircle()->isVisible());
    EXPECT_TRUE(fifty->normalCircle()->isVisible());
    stage.touchUpAt(centre + engine::Vec2(0.0f, -90.0f));
    EXPECT_EQ(requestCount(), 0u);
    EXPECT_TRUE(gateOpen());
}

TEST_F(StorePanelTest, InviteWhileLoggedOutLogsInThenInvitesOnceAfterTheDelay) {
    openStore();
    tap(invite());
    EXPECT_EQ(bridge->requests, std::vector<std::string>{"loginToFacebook"});
    EXPECT_EQ(bridge->timesLogged("Store FB Invite Login"), 1);
    EXPECT_FALSE(gateOpen());

    bridge->loggedIn = true;
    store->onFacebookLoginCallback();
    // The gate stays closed between the login answer and the invite, so no press can slip in
    // during the delay.
    EXPECT_FALSE(gateOpen());
    // Nothing is sent after 1.05 seconds, but the invite is out after 1.15, so the delay ends
    // between the two.
    stage.step(1.05f);
    EXPECT_EQ(requestCount(), 1u);
    stage.step(0.1f);
    EXPECT_EQ(bridge->requests.back(), "fbFriendInvite");
    EXPECT_EQ(bridge->timesLogged("Store FB Invite Started"), 1);

    store->onFriendInviteCallback(3);
    EXPECT_TRUE(gateOpen());
    // The reward is a fixed 25 hints: three invited friends bring 25 to 50, not to 100.
    EXPECT_EQ(hints(), 50);
    EXPECT_TRUE(saveData().inviteFb.asBool());
    EXPECT_TRUE(invite()->disabled);
    EXPECT_EQ(display->updates, 1);
    EXPECT_EQ(bridge->timesLogged("Store FB Invite Done"), 1);

    // A second answer, a second press and a reopened store give nothing more.
    store->onFriendInviteCallback(3);
    tap(invite());
    store->close();
    stage.step(0.3f);
    openStore();
    EXPECT_TRUE(invite()->disabled);
    // Invite and share are rewarded separately, so using up one leaves the other available.
    EXPECT_FALSE(share()->disabled);
    tap(invite());
    // The two requests are the login and the single invite; the later presses added none.
    EXPECT_EQ(requestCount(), 2u);
    EXPECT_EQ(hints(), 50);
}

TEST_F(StorePanelTest, ShareWhileLoggedInSharesAtOnce) {
    bridge->loggedIn = true;
    openStore();
    tap(share());
    // With the login already there, the share is the first request and needs no time step.
    EXPECT_EQ(bridge->requests, std::vector<std::string>{"fbShare"});
    EXPECT_EQ(bridge->timesLogged("Store FB Share Started"), 1);
    store->onFbShare(true);
    EXPECT_EQ(hints(), 50);
    EXPECT_TRUE(saveData().shareFb.asBool());
    EXPECT_TRUE(share()->disabled);
    EXPECT_EQ(bridge->timesLogged("Store FB Share Done"), 1);
}

TEST_F(StorePanelTest, CancelledRequestsGiveNothingAndLeaveTheButtonsForAnotherTry) {
    openStore();
    tap(share());
    store->onFacebookLoginCallback(); // the login failed
    EXPECT_TRUE(gateOpen());
    // Outlasts the delay that follows a successful login, so a share sent in spite of the failure
    // would show up here.
    stage.step(1.5f);
    EXPECT_EQ(requestCount(), 1u);

    bridge->loggedIn = true;
    tap(share());
    store->onFbShare(false);
    EXPECT_EQ(bridge->timesLogged("Store FB Share Cancelled"), 1);
    tap(invite());
    // Zero invited friends counts as cancelled, so neither the hints nor the stored flag change.
    store->onFriendInviteCallback(0);
    EXPECT_EQ(bridge->timesLogged("Store FB Invite Cancelled"), 1);

    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(hints(), 25);
    EXPECT_FALSE(invite()->disabled);
    EXPECT_FALSE(share()->disabled);
    EXPECT_FALSE(saveData().inviteFb.asBool());
    EXPECT_FALSE(saveData().shareFb.asBool());
}

TEST_F(StorePanelTest, ATouchNearTheCloseButtonClosesTheStoreAndOneElsewhereDoesNot) {
    openStore();
    // The "X" covers (534, 744) to (594, 804) on a 640 x 960 screen; a tap elsewhere is swallowed.
    stage.tapAt({320.0f, 900.0f});
    stage.tapAt({40.0f, 500.0f});
    EXPECT_EQ(bridge->timesLogged("Store Close"), 0);
    // This is 36 to the right of the "X", whose edge is at 594, so the touch area is wider than
    // the drawing.
    stage.tapAt({630.0f, 774.0f});
    EXPECT_EQ(bridge->timesLogged("Store Close"), 1);
    EXPECT_EQ(playedCount("sound/slider_close.mp3"), 1);
    stage.step(0.3f);
    EXPECT_FALSE(store->isVisible());
}

// The back key works while a request is out: the next screens take touches, and what the answer
// brings is still credited once the store has gone.
TEST_F(StorePanelTest, LeavingTheStageWhileARequestIsOutOpensTheGateAndKeepsTheAnswer) {
    openStore();
    tap(pack("200"));
    EXPECT_FALSE(gateOpen());
    engine::Director::instance().replaceScene(engine::Scene::create());
    // The new scene takes over as the stage runs, so frames are needed before the old one is gone.
    stage.stepFrames(2);
    EXPECT_TRUE(gateOpen());
    // The bridge must not keep pointing at a store that left with its scene; the shared instance
    // takes over as listener.
    ASSERT_EQ(bridge->listener, &LateStoreAnswers::instance());
    bridge->listener->onPurchaseSuccess("com.quillmark.hints200");
    // 25 at the start plus the 200 of the pack.
    EXPECT_EQ(hints(), 225);
    EXPECT_EQ(bridge->timesLogged("Store Buy4 Done"), 1);
}

TEST_F(StorePanelTest, AnInviteAnsweredAfterTheStoreHasGoneIsRewardedOnce) {
    bridge->loggedIn = true;
    openStore();
    tap(invite());
    engine::Director::instance().replaceScene(engine::Scene::create());
    stage.stepFrames(2);
    ASSERT_EQ(bridge->listener, &LateStoreAnswers::instance());
    bridge->listener->onFriendInviteCallback(3);
    // The repeated answer must neither add another 25 nor log a second event.
    bridge->listener->onFriendInviteCallback(3);
    EXPECT_EQ(hints(), 50);
    EXPECT_TRUE(saveData().inviteFb.asBool());
    EXPECT_EQ(bridge->timesLogged("Store FB Invite Done"), 1);
}

} // namespace
