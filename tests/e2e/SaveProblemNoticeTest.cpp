/*
 * Checks the notices a player sees when progress can't be saved, and the retry that follows. A
 * failed flush of the store puts a text on the overlay through SaveProblemNotice; its update()
 * counts the time until the notice may be repeated and the unsaved values are written again, and a
 * successful write clears the notice. The tests pass minutes by calling update() with seconds
 * instead of waiting, and the overlay and SaveProblemNotice have to be advanced separately.
 */
#include "SaveProblemNotice.h"
#include "NoticeOverlay.h"

#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

TEST(NoticeOverlay, ATimedNoticeEndsAndAnotherOneWaitsToBeCleared) {
    tilecrest_test::LogCapture log;
    NoticeOverlay notices("fonts/GothamMedium.ttf");
    EXPECT_FALSE(notices.isShowing());
    notices.show("Purchases are not available on this computer.", 2.0f);
    EXPECT_TRUE(log.contains("Notice: Purchases are not available on this computer."));
    notices.update(1.9f);
    EXPECT_EQ(notices.text(), "Purchases are not available on this computer.");
    notices.update(0.2f);
    EXPECT_FALSE(notices.isShowing());

    notices.showUntilCleared("Stays");
    notices.update(3600.0f);
    EXPECT_EQ(notices.text(), "Stays");
    notices.clear();
    EXPECT_FALSE(notices.isShowing());
}

class SaveProblemNoticeTest : public testing::Test {
protected:
    // Writes fail while the store's temporary file name is taken by a folder.
    void blockWrites() { std::filesystem::create_directory(blocker()); }
    void allowWrites() { std::filesystem::remove(blocker()); }
    std::filesystem::path blocker() const { return environment.storeFile().string() + ".tmp"; }
    // The flush makes the write happen here, so its result is known before the next line of a
    // test.
    void write(const char* value) {
        environment.store().setString("CURRENT_LEVEL_INDEX", value);
        environment.store().flush();
    }

    tilecrest_test::TestEnvironment environment;
    tilecrest_test::LogCapture log;
    NoticeOverlay notices{"fonts/GothamMedium.ttf"};
    // Declared last, as it is built from the store and the overlay above; being destroyed first,
    // it does not outlive them.
    SaveProblemNotice saveProblems{environment.store(), notices};
};

TEST_F(SaveProblemNoticeTest, AFailedWriteShowsANoticeAtMostOnceAMinute) {
    blockWrites();
    write("1");
    EXPECT_EQ(notices.text(), "Progress can't be saved: the data folder can't be written.");
    saveProblems.update(SaveProblemNotice::kShowSeconds);
    notices.update(SaveProblemNotice::kShowSeconds);
    EXPECT_FALSE(notices.isShowing()) << "a short notice";

    write("2");
    EXPECT_FALSE(notices.isShowing()) << "not again within the minute";
    saveProblems.update(SaveProblemNotice::kRepeatSeconds);
    write("3");
    EXPECT_TRUE(notices.isShowing()) << "again after a minute";
}

TEST_F(SaveProblemNoticeTest, UnsavedValuesAreWrittenAgainOnceAMinuteAndSuccessClearsTheNotice) {
    blockWrites();
    write("7");
    ASSERT_TRUE(notices.isShowing());
    const long long writes = environment.store().writeCount();
    allowWrites();
    // One second short of the retry; the second update adds the missing second and must write the
    // pending "7" with no new call to write().
    saveProblems.update(SaveProblemNotice::kRetrySeconds - 1.0f);
    EXPECT_EQ(environment.store().writeCount(), writes) << "no retry before the minute is up";
    saveProblems.update(1.0f);
    EXPECT_EQ(environment.store().writeCount(), writes + 1);
    EXPECT_TRUE(environment.store().lastWrite().written);
    EXPECT_FALSE(notices.isShowing()) << "the successful write took the notice away";
    // Reads through a reopened store, so the value must have reached the file.
    EXPECT_EQ(environment.reopenStore().getString("CURRENT_LEVEL_INDEX", ""), "7");
}

// The retry waits a minute from the failed write, however long the good saves before it ran: a clock
// that only grew would retry at once and then on every frame.
TEST_F(SaveProblemNoticeTest, TheRetryClockStartsAtTheFailedWriteAfterALongRunOfGoodSaves) {
    for (int minute = 0; minute < 30; ++minute) {
        saveProblems.update(SaveProblemNotice::kRetrySeconds);
        write(std::to_string(minute).c_str());
        ASSERT_TRUE(environment.store().lastWrite().written);
    }
    // Half an interval after the last good save, so a clock counting from that save would retry
    // halfway through the wait below.
    saveProblems.update(SaveProblemNotice::kRetrySeconds / 2);
    blockWrites();
    write("41");
    ASSERT_FALSE(environment.store().lastWrite().written);
    allowWrites();
    const long long writes = environment.store().writeCount();
    for (float waited = 0.0f; waited < SaveProblemNotice::kRetrySeconds - 1.0f; waited += 0.5f)
        saveProblems.update(0.5f);
    EXPECT_EQ(environment.store().writeCount(), writes) << "retried before a minute had passed";
    saveProblems.update(1.0f);
    EXPECT_EQ(environment.store().writeCount(), writes + 1);
    EXPECT_EQ(environment.reopenStore().getString("CURRENT_LEVEL_INDEX", ""), "41");
}

TEST_F(SaveProblemNoticeTest, TellsWhatWentWrongInThePlayersWords) {
    // ENOSPC and EDQUOT share one text; EROFS gives the same one as the folder blocking the
    // temporary file in the first test.
    EXPECT_EQ(SaveProblemNotice::textFor(ENOSPC), "Progress can't be saved: the disk is full.");
    EXPECT_EQ(SaveProblemNotice::textFor(EDQUOT), "Progress can't be saved: the disk is full.");
    EXPECT_EQ(SaveProblemNotice::textFor(EROFS),
              "Progress can't be saved: the data folder can't be written.");
    EXPECT_EQ(SaveProblemNotice::textFor(EIO), "Progress can't be saved: the disk reported an error.");
}

} // namespace
