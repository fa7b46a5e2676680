/*
 * Checks what constructing SaveData does to the store: a first launch writes the defaults, a later
 * one keeps what is there. The store is reopened between steps, so the values checked come from
 * the file and not from memory.
 */
#include "state/SaveData.h"

#include "support/TestEnvironment.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SaveDataTest, FirstLaunchWritesTheDefaults) {
    tilecrest_test::TestEnvironment environment;
    SaveData saveData;
    engine::KeyValueStore& store = environment.reopenStore();
    EXPECT_TRUE(store.getBool("INSTALLED", false));
    EXPECT_EQ(store.getString("CURRENT_LEVEL_INDEX", ""), "0");
    EXPECT_EQ(store.getString("CURRENT_HINT_COUNT", ""), "25");
    EXPECT_EQ(store.getString("CURRENT_XP_COUNT", ""), "0");
    // "-1" is the text of the empty state, which is why isEmpty() holds below.
    EXPECT_EQ(store.getString("SAVED_LEVEL_GAME", ""), "-1");
    EXPECT_EQ(store.getString("SAVED_CUSTOM_GAME", ""), "-1");
    EXPECT_EQ(store.getString("SAVED_CUSTOM_BOARD", ""), "-1");
    EXPECT_EQ(store.getString("SOUND_ON_OFF", ""), "1");
    EXPECT_EQ(store.getString("INVITE_FB", ""), "0");
    EXPECT_EQ(store.getString("SHARE_FB", ""), "0");
    EXPECT_EQ(store.getString("SHOW_HELP", ""), "1");
    EXPECT_EQ(store.getString("RATE_US", ""), "0");
    EXPECT_TRUE(saveData.savedLevelGame.isEmpty());
    EXPECT_TRUE(saveData.soundOnOff.asBool());
}

TEST(SaveDataTest, LaterLaunchesKeepTheStoredValuesUntilTheStoreIsCleared) {
    tilecrest_test::TestEnvironment environment;
    {
        // The block ends this object before the store is reopened, so the next one cannot share
        // its copies.
        SaveData firstLaunch;
        firstLaunch.currentHintCount.asInt(3);
        firstLaunch.soundOnOff.asFalse();
    }
    environment.reopenStore();
    {
        SaveData relaunch;
        EXPECT_EQ(relaunch.currentHintCount.asInt(), 3);
        EXPECT_FALSE(relaunch.soundOnOff.asBool());
    }
    // Cleared app data: the next start is a first launch again.
    std::filesystem::remove(environment.storeFile());
    // Reopening without the file also loses the INSTALLED mark, so the constructor writes the
    // defaults again and the hints return from 3 to 25.
    environment.reopenStore();
    SaveData afterClearing;
    EXPECT_EQ(afterClearing.currentHintCount.asInt(), 25);
    EXPECT_TRUE(afterClearing.soundOnOff.asBool());
}

} // namespace
