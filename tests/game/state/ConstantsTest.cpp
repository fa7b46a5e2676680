/*
 * Checks what constructing Constants does to the key-value store. On an empty store it writes the
 * defaults and marks the game as installed; on later starts it keeps what is stored. The
 * environment has to be created first, since Constants works on its store, and reopening the store
 * stands for a restart of the game.
 */
#include "state/Constants.h"

#include "support/TestEnvironment.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ConstantsTest, StartsWithTheFixedValues) {
    tilecrest_test::TestEnvironment environment;
    Constants constants;
    EXPECT_EQ(constants.levelCount, 170);
    EXPECT_EQ(constants.resourceFolder, "");
    EXPECT_EQ(constants.gameMode, 0);
    EXPECT_TRUE(constants.inputEnabled);
}

TEST(ConstantsTest, FirstLaunchWritesTheDefaults) {
    tilecrest_test::TestEnvironment environment;
    Constants constants;
    // Reopening loads the store from its file, so the checks below see what reached the disk and
    // not what is only in memory.
    engine::KeyValueStore& store = environment.reopenStore();
    EXPECT_TRUE(store.getBool("INSTALLED", false));
    EXPECT_EQ(store.getString("CURRENT_LEVEL_INDEX", ""), "0");
    EXPECT_EQ(store.getString("CURRENT_HINT_COUNT", ""), "25");
    EXPECT_EQ(store.getString("CURRENT_XP_COUNT", ""), "0");
    // "-1" is the text of the empty state, which is why isEmpty() holds for the saved game further
    // down.
    EXPECT_EQ(store.getString("SAVED_LEVEL_GAME", ""), "-1");
    EXPECT_EQ(store.getString("SAVED_CUSTOM_GAME", ""), "-1");
    EXPECT_EQ(store.getString("SAVED_CUSTOM_BOARD", ""), "-1");
    EXPECT_EQ(store.getString("SOUND_ON_OFF", ""), "1");
    EXPECT_EQ(store.getString("INVITE_FB", ""), "0");
    EXPECT_EQ(store.getString("SHARE_FB", ""), "0");
    EXPECT_EQ(store.getString("SHOW_HELP", ""), "1");
    EXPECT_EQ(store.getString("RATE_US", ""), "0");
    EXPECT_TRUE(constants.savedLevelGame.isEmpty());
    EXPECT_TRUE(constants.soundOnOff.asBool());
}

TEST(ConstantsTest, LaterLaunchesKeepTheStoredValuesUntilTheStoreIsCleared) {
    tilecrest_test::TestEnvironment environment;
    {
        // The inner scope ends the first launch before the store is reopened, so the relaunch can
        // only know the values from the file.
        Constants firstLaunch;
        firstLaunch.currentHintCount.asInt(3);
        firstLaunch.soundOnOff.asFalse();
    }
    environment.reopenStore();
    {
        Constants relaunch;
        EXPECT_EQ(relaunch.currentHintCount.asInt(), 3);
        EXPECT_FALSE(relaunch.soundOnOff.asBool());
    }
    // Cleared app data: the next start is a first launch again.
    std::filesystem::remove(environment.storeFile());
    environment.reopenStore();
    Constants afterClearing;
    EXPECT_EQ(afterClearing.currentHintCount.asInt(), 25);
    EXPECT_TRUE(afterClearing.soundOnOff.asBool());
}

} // namespace
