/*
 * Runs LinkLauncher with ordinary command-line programs as link handlers, so success, failure and
 * a missing program can be produced without opening anything. Handlers end in their own time, so
 * the tests poll until none is running and gather the failed links on the way.
 */
#include "LinkLauncher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Links = std::vector<std::string>;

// Collects what the launcher reports until every handler it started has ended.
Links failuresOnceAllEnded(LinkLauncher& launcher) {
    Links failed;
    // A handler that hangs fails the test after 30 seconds instead of blocking it. The steady
    // clock keeps that limit independent of changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (launcher.running() > 0 && std::chrono::steady_clock::now() < giveUp) {
        for (const std::string& link : launcher.finishedInFailure())
            failed.push_back(link);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(launcher.running(), 0u) << "a handler never ended";
    return failed;
}

TEST(LinkLauncher, AHandlerThatSucceedsIsReapedQuietly) {
    // The program "true" ignores its arguments and exits with 0, and "false" in the next test
    // exits with a non-zero status.
    LinkLauncher launcher("true");
    ASSERT_TRUE(launcher.open("https://example.com/app"));
    EXPECT_EQ(failuresOnceAllEnded(launcher), Links{});
}

TEST(LinkLauncher, AHandlerThatFailsReportsItsLinkOnce) {
    LinkLauncher launcher("false");
    ASSERT_TRUE(launcher.open("mailto:help@example.com"));
    ASSERT_TRUE(launcher.open("https://example.com/app"));
    Links failed = failuresOnceAllEnded(launcher);
    // The two handlers may end in either order, so the links are sorted before they are compared.
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (Links{"https://example.com/app", "mailto:help@example.com"}));
    // Asking again gives nothing, since a failure is handed out once.
    EXPECT_EQ(launcher.finishedInFailure(), Links{});
}

TEST(LinkLauncher, AMissingHandlerIsToldAtOnce) {
    LinkLauncher launcher("tilecrest-test-no-such-program");
    EXPECT_FALSE(launcher.open("https://example.com/app"));
    EXPECT_EQ(launcher.running(), 0u);
}

} // namespace
