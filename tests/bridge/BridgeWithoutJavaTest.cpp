#include "BridgeAndroid.h"
#include "BridgeAndroidBackend.h"
#include "TestJavaVm.h"
#include "bridge/Bridge.h"
#include "support/LogCapture.h"
#include "support/RecordingListener.h"

#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <memory>

using tilecrest_test::RecordingListener;
using tilecrest_test::TestJavaVm;

namespace {

// Every facade operation, once, with `listener` where one is taken.
void callEverything(RecordingListener& listener) {
    Bridge::loginToFacebook(&listener);
    EXPECT_FALSE(Bridge::isFacebookLoggedIn());
    Bridge::logoutFromFacebook();
    Bridge::fbFriendInvite(&listener);
    Bridge::fbShare(&listener);
    Bridge::fbLevelShare(&listener, 3);
    Bridge::buyItem("com.quillmark.hints100", &listener);
    Bridge::updateScore(10);
    Bridge::showLeaderboard();
    Bridge::openEmail("help@example.com");
    Bridge::openUrl("https://example.com/app");
    Bridge::logEvent("Store Open");
}

class BridgeWithoutJavaTest : public testing::Test {
protected:
    void SetUp() override {
        Bridge::setBackend(std::make_unique<BridgeAndroidBackend>());
        BridgeAndroid::callEvent = nullptr;
    }
    void TearDown() override { Bridge::setBackend(nullptr); }

    tilecrest_test::LogCapture log;
};

// The VM runs, but the app's Java classes are not on its class path.
TEST_F(BridgeWithoutJavaTest, MissingJavaClassMakesEveryCallASilentNoOp) {
    JNIEnv* env = TestJavaVm::env();
    ASSERT_NE(env, nullptr);
    RecordingListener listener;
    callEverything(listener);
    EXPECT_FALSE(env->ExceptionCheck()) << "the lookup's ClassNotFound was left pending";
    EXPECT_TRUE(listener.answers.empty());
    EXPECT_TRUE(log.lines().empty());
    // The listener is still recorded first, as for a request that will be answered.
    EXPECT_EQ(BridgeAndroid::callEvent, &listener);
}

TEST_F(BridgeWithoutJavaTest, NoJavaVmMakesEveryCallASilentNoOp) {
    JavaVM* vm = engine::JniHelper::javaVM();
    engine::JniHelper::setJavaVM(nullptr);
    RecordingListener listener;
    callEverything(listener);
    EXPECT_TRUE(listener.answers.empty());
    EXPECT_TRUE(log.lines().empty());
    engine::JniHelper::setJavaVM(vm);
}

} // namespace
