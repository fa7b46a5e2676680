/*
 * Sends requests through the static Bridge calls to a DesktopBridgeBackend and compares what comes
 * back: answers recorded by a listener, notices and links collected by the fixture, and lines in
 * the log. Without services a request gets a failing answer and the player a notice; on the fake
 * platform it succeeds with no notice. Answers arrive while the stage steps frames, so a test
 * sends first, then steps, then compares. The backend sits in Bridge, outside the fixture, and is
 * taken out after each test.
 */
#include "DesktopBridgeBackend.h"
#include "bridge/Bridge.h"

#include "support/LogCapture.h"
#include "support/RecordingListener.h"
#include "support/StageHarness.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using tilecrest_test::LogCapture;
using tilecrest_test::RecordingListener;
using tilecrest_test::StageHarness;
using Lines = std::vector<std::string>;

namespace {

// A stage, the desktop backend installed in the mode asked for, every link it opens and every notice
// it gives the player.
class DesktopBridgeTest : public testing::Test {
protected:
    // May be called again within a test to swap the mode. Links and notices collected so far carry
    // over. The callbacks capture the fixture, so TearDown() has to remove the backend before the
    // lists are destroyed.
    void install(bool fakePlatform) {
        Bridge::setBackend(std::make_unique<DesktopBridgeBackend>(
            fakePlatform, [this](const std::string& link) { openedLinks.push_back(link); },
            [this](const std::string& text) { notices.push_back(text); }));
    }
    void TearDown() override { Bridge::setBackend(nullptr); }

    StageHarness stage;
    LogCapture log;
    std::vector<std::string> openedLinks;
    std::vector<std::string> notices;
};

// One row of the table below: a request and what it must yield in each mode, with answers spelled
// as RecordingListener writes them, such as "invite 0" against "invite 3".
struct Request {
    const char* name;
    std::function<void(BridgeEvent*)> send;
    const char* answerWithoutServices;
    const char* answerOfFakePlatform;
    const char* noticeWithoutServices;
};

const std::vector<Request> requests = {
    {"login", [](BridgeEvent* l) { Bridge::loginToFacebook(l); }, "login", "login",
     "Facebook is not available on this computer."},
    {"invite", [](BridgeEvent* l) { Bridge::fbFriendInvite(l); }, "invite 0", "invite 3",
     "Facebook is not available on this computer."},
    {"share", [](BridgeEvent* l) { Bridge::fbShare(l); }, "share false", "share true",
     "Facebook is not available on this computer."},
    {"level share", [](BridgeEvent* l) { Bridge::fbLevelShare(l, 12); }, "share false", "share true",
     "Facebook is not available on this computer."},
    {"purchase", [](BridgeEvent* l) { Bridge::buyItem("com.quillmark.hints100", l); },
     "failed There is no store on the desktop", "purchase com.quillmark.hints100",
     "Purchases are not available on this computer."},
};

TEST_F(DesktopBridgeTest, EveryRequestIsAnsweredOnceInALaterFrame) {
    for (const bool fakePlatform : {false, true}) {
        install(fakePlatform);
        for (const Request& request : requests) {
            SCOPED_TRACE(std::string(request.name) + (fakePlatform ? " (fake platform)" : ""));
            RecordingListener listener;
            notices.clear();
            request.send(&listener);
            EXPECT_EQ(listener.answers, Lines{}) << "answered before the request returned";
            EXPECT_EQ(notices, fakePlatform ? Lines{} : Lines{request.noticeWithoutServices})
                << "the player is told at once that the service is missing";
            stage.stepFrames(1);
            EXPECT_EQ(listener.answers,
                      (Lines{fakePlatform ? request.answerOfFakePlatform : request.answerWithoutServices}));
            // Five more frames give a repeated answer time to show up.
            stage.stepFrames(5);
            EXPECT_EQ(listener.answers.size(), 1u);
        }
    }
}

TEST_F(DesktopBridgeTest, RequestMadeDuringAFrameIsAnsweredInTheNextOne) {
    install(false);
    auto* scene = engine::Scene::create();
    stage.run(scene);
    RecordingListener listener;
    // With a delay of zero the callback runs inside the first stepped frame, so the request is
    // made mid-frame. Its answer must not slip into that same frame, hence the empty list after
    // one step and "share false" after two.
    scene->scheduleOnce([&listener] { Bridge::fbShare(&listener); }, 0.0f, "share");
    stage.stepFrames(1);
    EXPECT_EQ(listener.answers, Lines{});
    stage.stepFrames(1);
    EXPECT_EQ(listener.answers, (Lines{"share false"}));
}

// The state changes when the attempt ends in a later frame, not when the request is made, while
// logging out takes effect at once without a frame.
TEST_F(DesktopBridgeTest, LoginStateOfTheFakePlatform) {
    install(true);
    RecordingListener listener;
    Bridge::loginToFacebook(&listener);
    EXPECT_FALSE(Bridge::isFacebookLoggedIn()) << "logged in before the attempt ended";
    stage.stepFrames(1);
    EXPECT_TRUE(Bridge::isFacebookLoggedIn());
    Bridge::logoutFromFacebook();
    EXPECT_FALSE(Bridge::isFacebookLoggedIn());
}

// The login must complete without its listener: the raw pointer handed over is dead by the time
// the frame runs, yet the state still has to change.
TEST_F(DesktopBridgeTest, FakeLoginSucceedsEvenWhenItsListenerIsGone) {
    install(true);
    auto listener = std::make_unique<RecordingListener>();
    Bridge::loginToFacebook(listener.get());
    listener.reset();
    stage.stepFrames(1);
    EXPECT_TRUE(Bridge::isFacebookLoggedIn());
}

TEST_F(DesktopBridgeTest, LoginWithoutServicesEndsLoggedOut) {
    install(false);
    // The settings panel asks for the state in its login answer.
    struct StateReader : RecordingListener {
        // Reads the state inside the callback, because a check after the frame could not tell
        // whether it was already settled when the answer arrived.
        void onFacebookLoginCallback() override {
            answers.push_back(Bridge::isFacebookLoggedIn() ? "in" : "out");
        }
    } listener;
    Bridge::loginToFacebook(&listener);
    stage.stepFrames(1);
    EXPECT_EQ(listener.answers, (Lines{"out"}));
}

// The listener passed last takes over from the earlier one, even for the answer to a request
// already sent. The answers keep the order of the requests.
TEST_F(DesktopBridgeTest, BothAnswersOfTwoRequestsInARowGoToTheSecondListener) {
    install(true);
    RecordingListener first;
    RecordingListener second;
    Bridge::fbShare(&first);
    Bridge::buyItem("com.quillmark.hints25", &second);
    stage.stepFrames(2);
    EXPECT_EQ(first.answers, Lines{});
    EXPECT_EQ(second.answers, (Lines{"share true", "purchase com.quillmark.hints25"}));
}

TEST_F(DesktopBridgeTest, AnswerForADestroyedListenerIsDroppedAndLogged) {
    install(false);
    auto listener = std::make_unique<RecordingListener>();
    Bridge::fbFriendInvite(listener.get());
    listener.reset();
    stage.stepFrames(1);
    EXPECT_TRUE(log.contains("answer to the friend invite arrived with no listener; dropped"));
}

TEST_F(DesktopBridgeTest, ServicesWithoutAnswerGoToTheLog) {
    install(false);
    Bridge::logEvent("Store Open");
    Bridge::updateScore(345);
    Bridge::showLeaderboard();
    EXPECT_TRUE(log.contains("Analytics event: Store Open"));
    EXPECT_TRUE(log.contains("Leaderboard: score 345"));
    EXPECT_TRUE(log.contains("Leaderboard: not available on the desktop"));
    EXPECT_EQ(notices, (Lines{"The leaderboard is not available on this computer."}))
        << "only the leaderboard is a button the player pressed";

    install(true);
    notices.clear();
    Bridge::showLeaderboard();
    EXPECT_EQ(notices, Lines{});
}

TEST_F(DesktopBridgeTest, StorePageAndSupportAddressOpenOnlyOnTheRealDesktop) {
    install(false);
    Bridge::openUrl("https://example.com/app");
    Bridge::openEmail("help@example.com");
    EXPECT_EQ(openedLinks, (Lines{"https://example.com/app", "mailto:help@example.com"}));

    install(true);
    Bridge::openUrl("https://example.com/app");
    // Still the two links from the real desktop above, since install() does not empty the list.
    EXPECT_EQ(openedLinks.size(), 2u) << "a demonstration run must not start a browser";
    EXPECT_TRUE(log.contains("would open https://example.com/app"));
}

TEST_F(DesktopBridgeTest, ReplacingTheBackendDropsItsPendingAnswers) {
    install(false);
    RecordingListener listener;
    Bridge::fbShare(&listener);
    install(true);
    // One frame would have been enough to deliver the answer, so silence after two means it went
    // with the old backend.
    stage.stepFrames(2);
    EXPECT_EQ(listener.answers, Lines{});
}

} // namespace

TEST_F(DesktopBridgeTest, SharedTextGoesToTheSharerWhichSaysWhatToTellThePlayer) {
    std::vector<std::string> shared;
    for (bool fakePlatform : {false, true}) {
        install(fakePlatform);
        // Fetched anew in each round because install() has replaced the backend. The cast holds
        // since install() puts in nothing but a DesktopBridgeBackend.
        auto* backend = static_cast<DesktopBridgeBackend*>(Bridge::backend());
        backend->setTextSharer([&shared](const std::string& text) {
            shared.push_back(text);
            // The returned text becomes the notice, and an empty one means that the player is told
            // nothing.
            return text == "quiet" ? std::string() : "Copied.";
        });
        Bridge::shareText("Tilecrest daily 2027-03-14");
        Bridge::shareText("quiet");
    }
    // A fake platform only logs what it would share.
    EXPECT_EQ(shared, (Lines{"Tilecrest daily 2027-03-14", "quiet"}));
    // One notice from four shares: "quiet" returns no text, and the fake round does not call the
    // sharer.
    EXPECT_EQ(notices, Lines{"Copied."});
    EXPECT_TRUE(log.contains("Bridge: share \"Tilecrest daily 2027-03-14\""));
}
