#include "BridgeAndroid.h"
#include "BridgeAndroidBackend.h"
#include "TestJavaVm.h"
#include "bridge/Bridge.h"
#include "support/LogCapture.h"
#include "support/RecordingListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using testing::ElementsAre;
using testing::IsEmpty;
using tilecrest_test::RecordingListener;
using tilecrest_test::TestJavaVm;

namespace {

constexpr const char* nativeBridge = "com/quillmark/tilecrest/NativeBridge";
constexpr const char* iapAndroid = "com/quillmark/tilecrest/IapAndroid";

// Every test starts with the Android backend installed, no listener, an empty call record and the
// log captured.
class BridgeAndroidTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(TestJavaVm::env(), nullptr);
        Bridge::setBackend(std::make_unique<BridgeAndroidBackend>());
        // The pointer is static: without this reset, a listener from an earlier test could receive
        // this test's answers.
        BridgeAndroid::callEvent = nullptr;
        // The result is dropped on purpose; taking the calls empties the record, so exact
        // comparisons see this test's calls alone.
        TestJavaVm::takeJavaCalls();
    }
    void TearDown() override {
        Bridge::setBackend(nullptr);
        // An exception left pending would spill into the next test's JNI calls on this thread.
        EXPECT_FALSE(TestJavaVm::env()->ExceptionCheck()) << "a Java exception was left pending";
    }

    static void answerLogin() { TestJavaVm::callStatic(nativeBridge, "onFacebookLoginCallback", "()V"); }
    static void answerInvite(int count) {
        TestJavaVm::callStatic(nativeBridge, "onFriendInviteCallback", "(I)V", static_cast<jint>(count));
    }
    static void answerShare(bool success) {
        TestJavaVm::callStatic(nativeBridge, "onFbShare", "(Z)V", static_cast<jboolean>(success));
    }
    // Takes over the caller's local reference to the text, which must not be used after the call.
    // Null is allowed and stands for a Java null.
    static void answerPurchase(const char* method, jstring text) {
        TestJavaVm::callStatic(iapAndroid, method, "(Ljava/lang/String;)V", text);
        if (text)
            TestJavaVm::env()->DeleteLocalRef(text);
    }

    tilecrest_test::LogCapture log;
};

TEST_F(BridgeAndroidTest, EveryFacadeOperationCallsItsJavaMethod) {
    RecordingListener listener;
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* javaCall;
        bool setsListener;
    };
    const std::vector<Row> rows = {
        {"loginToFacebook", [&] { Bridge::loginToFacebook(&listener); }, "loginToFacebook", true},
        {"isFacebookLoggedIn", [] { Bridge::isFacebookLoggedIn(); }, "isFacebookLoggedIn", false},
        {"logoutFromFacebook", [] { Bridge::logoutFromFacebook(); }, "logoutFromFacebook", false},
        {"fbFriendInvite", [&] { Bridge::fbFriendInvite(&listener); }, "fbFriendInvite", true},
        {"fbShare", [&] { Bridge::fbShare(&listener); }, "fbShare", true},
        {"fbLevelShare", [&] { Bridge::fbLevelShare(&listener, 42); }, "fbLevelShare 42", true},
        {"buyItem", [&] { Bridge::buyItem("com.quillmark.hints25", &listener); },
         "buyItem com.quillmark.hints25", true},
        {"updateScore", [] { Bridge::updateScore(1234); }, "updateScore 1234", false},
        {"showLeaderboard", [] { Bridge::showLeaderboard(); }, "showLeaderboard", false},
        // The Java side opens its own contact mail and rate page: the argument is dropped.
        {"openEmail", [] { Bridge::openEmail("help@example.com"); }, "contactus", false},
        {"openUrl", [] { Bridge::openUrl("https://example.com/app"); }, "rateus", false},
        {"logEvent", [] { Bridge::logEvent("Store Open"); }, "logEvent Store Open", false},
        {"vibrate", [] { Bridge::vibrate(40); }, "vibrate 40", false},
        {"announce", [] { Bridge::announce("COW found"); }, "announce COW found", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BridgeAndroid::callEvent = nullptr;
        row.call();
        EXPECT_THAT(TestJavaVm::takeJavaCalls(), ElementsAre(row.javaCall));
        EXPECT_EQ(BridgeAndroid::callEvent, row.setsListener ? &listener : nullptr);
    }
    EXPECT_TRUE(listener.answers.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BridgeAndroidTest, LoginStateIsAskedOfJavaEveryTime) {
    TestJavaVm::callStatic(nativeBridge, "setLoggedIn", "(Z)V", JNI_TRUE);
    EXPECT_TRUE(Bridge::isFacebookLoggedIn());
    TestJavaVm::callStatic(nativeBridge, "setLoggedIn", "(Z)V", JNI_FALSE);
    EXPECT_FALSE(Bridge::isFacebookLoggedIn());
    // Two questions give two Java calls, so the first answer was not cached. Setting the state
    // from the test leaves no entry in the record.
    EXPECT_THAT(TestJavaVm::takeJavaCalls(), ElementsAre("isFacebookLoggedIn", "isFacebookLoggedIn"));
}

TEST_F(BridgeAndroidTest, EveryNativeAnswerReachesTheListener) {
    RecordingListener listener;
    // This one request serves all eight answers below: an answer does not clear the listener, and
    // its kind need not match the request. Invite counts of 0 and -1 must arrive unchanged.
    Bridge::loginToFacebook(&listener);
    answerLogin();
    answerInvite(0);
    answerInvite(-1);
    answerInvite(3);
    answerShare(true);
    answerShare(false);
    answerPurchase("onPurchaseSuccess", TestJavaVm::utf16String(u"com.quillmark.hints500"));
    answerPurchase("onPurchaseFailed", TestJavaVm::utf16String(u"User cancelled"));
    EXPECT_THAT(listener.answers,
                ElementsAre("login", "invite 0", "invite -1", "invite 3", "share true", "share false",
                            "purchase com.quillmark.hints500", "failed User cancelled"));
}

TEST_F(BridgeAndroidTest, AnyNonZeroJavaBooleanIsASuccessfulShare) {
    RecordingListener listener;
    Bridge::fbShare(&listener);
    // JNI booleans are bytes; native code on the Java side may pass any non-zero value.
    TestJavaVm::callStatic(nativeBridge, "onFbShare", "(Z)V", static_cast<jboolean>(2));
    // A comparison with JNI_TRUE, which is 1, would turn the 2 into a failed share.
    EXPECT_THAT(listener.answers, ElementsAre("share true"));
}

TEST_F(BridgeAndroidTest, AnswerGoesToTheListenerOfTheMostRecentRequest) {
    RecordingListener first;
    RecordingListener second;
    Bridge::fbShare(&first);
    Bridge::buyItem("com.quillmark.hints50", &second);
    // The second request has replaced the listener, so even the answer to the first one's share
    // goes to the second.
    answerShare(true);
    answerPurchase("onPurchaseSuccess", TestJavaVm::utf16String(u"com.quillmark.hints50"));
    EXPECT_TRUE(first.answers.empty());
    EXPECT_THAT(second.answers, ElementsAre("share true", "purchase com.quillmark.hints50"));
}

TEST_F(BridgeAndroidTest, AnswerWithoutListenerIsDroppedAndLogged) {
    // No request was made, so callEvent is still null from SetUp and both answers must be dropped
    // without a call through it.
    answerLogin();
    answerPurchase("onPurchaseFailed", TestJavaVm::utf16String(u"late"));
    EXPECT_TRUE(log.contains("Facebook login answer arrived with no listener; dropped"));
    EXPECT_TRUE(log.contains("purchase failure arrived with no listener; dropped"));
}

TEST_F(BridgeAndroidTest, DestroyedListenerGetsNoLateAnswer) {
    auto listener = std::make_unique<RecordingListener>();
    Bridge::fbFriendInvite(listener.get());
    listener.reset();
    // Destroying the listener must clear the pointer as well; otherwise the late invite answer
    // would call into a dead object.
    EXPECT_EQ(BridgeAndroid::callEvent, nullptr);
    answerInvite(2);
    EXPECT_TRUE(log.contains("friend invite answer arrived with no listener; dropped"));
}

TEST_F(BridgeAndroidTest, PurchaseServiceStartGetsTheBillingKey) {
    TestJavaVm::callStatic(iapAndroid, "start", "()V");
    const std::string key = TILECREST_BILLING_PUBLIC_KEY;
    ASSERT_EQ(key.size(), 392u);
    EXPECT_THAT(TestJavaVm::takeJavaCalls(), ElementsAre("initializeIAP " + key));
    // Searching for the first 16 characters also catches a log line that holds just the beginning
    // of the key.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find(key.substr(0, 16)), std::string::npos) << "the key was logged: " << line;
}

TEST_F(BridgeAndroidTest, TextCrossesTheBridgeAsUtf8BothWays) {
    // "Café" has a two-byte character, the party popper needs a surrogate pair in Java.
    Bridge::logEvent("Caf\xC3\xA9 \xF0\x9F\x8E\x89");
    // The party popper must arrive as the four bytes F0 9F 8E 89 of standard UTF-8. JNI's modified
    // UTF-8 would encode its two surrogates separately, in six bytes.
    EXPECT_THAT(TestJavaVm::takeJavaCalls(), ElementsAre("logEvent Caf\xC3\xA9 \xF0\x9F\x8E\x89"));

    RecordingListener listener;
    Bridge::buyItem("com.quillmark.hints25", &listener);
    // Drops the record of the buyItem call; this part looks at the answers alone.
    TestJavaVm::takeJavaCalls();
    answerPurchase("onPurchaseFailed", TestJavaVm::utf16String(u"Caf\u00E9 \U0001F389"));
    // A null text from Java is an empty reason, not a crash.
    answerPurchase("onPurchaseFailed", nullptr);
    EXPECT_THAT(listener.answers, ElementsAre("failed Caf\xC3\xA9 \xF0\x9F\x8E\x89", "failed "));
}

TEST_F(BridgeAndroidTest, MalformedUtf8IsReplacedNotPassedToTheVm) {
    // The explicit length carries the text past the NUL, where a C string would end. The 28 bytes
    // become 39 in the record: 9 for "logEvent " and 2 more because the single bad byte turns into
    // the three bytes of U+FFFD.
    Bridge::logEvent(std::string("Bad \xFF byte and a NUL \0 inside", 28));
    EXPECT_THAT(TestJavaVm::takeJavaCalls(),
                ElementsAre(std::string("logEvent Bad \xEF\xBF\xBD byte and a NUL \0 inside", 39)));
}

TEST_F(BridgeAndroidTest, JavaExceptionIsClearedAndLogged) {
    // This event name makes the Java side throw, after it has recorded the call.
    Bridge::logEvent("Throw Please");
    EXPECT_TRUE(
        log.contains("logEvent threw java.lang.IllegalStateException: analytics service unavailable"));
    Bridge::logEvent("Store Open");
    // The second call shows that the exception was cleared: with one still pending, JNI does not
    // allow further method calls.
    EXPECT_THAT(TestJavaVm::takeJavaCalls(), ElementsAre("logEvent Throw Please", "logEvent Store Open"));
}

} // namespace
