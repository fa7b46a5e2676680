/*
 * Checks a single value that is kept as text under a key and read as text, number or flag. An
 * accessor called with an argument writes, and without one it reads the store again; value()
 * returns the object's own copy of the text, which can lag behind. Numbers are held to the range
 * given at construction when they are read, and an out-of-range text is corrected in the store by
 * a later write.
 */
#include "state/StoredValue.h"

#include "state/SaveData.h"

#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One stored state and what each reader must make of it.
struct ReadCase {
    const char* name;
    std::function<void(StoredValue&)> write; // empty: the key is never written
    std::string asString;
    int asInt;
    bool asBool;
    bool isEmpty;
};

TEST(StoredValueTest, ReadsEveryStoredFormAsTheGameExpects) {
    // Only an unwritten key and "0" read as false; other text, even "" or "-1", is true. So a key
    // set empty differs from one never written in asBool() alone. A number too large for int reads
    // as the largest int.
    const ReadCase cases[] = {
        {"never written", nullptr, "-1", -1, false, true},
        {"set empty", [](StoredValue& d) { d.setEmpty(); }, "-1", -1, true, true},
        {"minus one shares the empty text", [](StoredValue& d) { d.asInt(-1); }, "-1", -1, true, true},
        {"empty text is not the empty state", [](StoredValue& d) { d.asString(""); }, "", 0, true, false},
        {"true", [](StoredValue& d) { d.asTrue(); }, "1", 1, true, false},
        {"false", [](StoredValue& d) { d.asFalse(); }, "0", 0, false, false},
        {"integer", [](StoredValue& d) { d.asInt(170); }, "170", 170, true, false},
        {"negative integer", [](StoredValue& d) { d.asInt(-25); }, "-25", -25, true, false},
        {"leading number of a text", [](StoredValue& d) { d.asString("  +42abc"); }, "  +42abc", 42, true,
         false},
        {"text without digits", [](StoredValue& d) { d.asString("abc"); }, "abc", 0, true, false},
        {"number beyond int", [](StoredValue& d) { d.asString("99999999999"); }, "99999999999", 2147483647,
         true, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, since they share one key and the first needs it unwritten.
        tilecrest_test::TestEnvironment environment;
        StoredValue data("SOME_KEY");
        // Calling an empty std::function would throw.
        if (c.write)
            c.write(data);
        // asString() comes before value() because it refreshes the copy; after asTrue() or
        // asFalse() the copy alone would be out of date.
        EXPECT_EQ(data.asString(), c.asString);
        EXPECT_EQ(data.value(), c.asString);
        EXPECT_EQ(data.asInt(), c.asInt);
        EXPECT_EQ(data.asBool(), c.asBool);
        EXPECT_EQ(data.isEmpty(), c.isEmpty);
    }
}

TEST(StoredValueTest, EveryWriteIsOnDiskAtOnce) {
    tilecrest_test::TestEnvironment environment;
    StoredValue hints("CURRENT_HINT_COUNT");
    hints.asInt(31);
    // A restart loads the store file again: nothing was waiting in memory.
    environment.reopenStore();
    // A new object, so 31 can only come from the reopened store and not from the copy in hints.
    EXPECT_EQ(StoredValue("CURRENT_HINT_COUNT").asInt(), 31);
}

TEST(StoredValueTest, ReadsTheStoreAgainInsteadOfItsCopy) {
    tilecrest_test::TestEnvironment environment;
    StoredValue first("CURRENT_XP_COUNT");
    StoredValue second("CURRENT_XP_COUNT");
    first.asInt(10);
    second.asInt(20);
    // The second object's write reaches the store but not the first one's copy: value() still
    // gives 10 while asInt() reads 20.
    EXPECT_EQ(first.value(), "10");
    EXPECT_EQ(first.asInt(), 20);
}

TEST(StoredValueTest, StoredNumbersOutsideWhatTheGameCanUseReadAsTheNearestUsableOne) {
    struct Case {
        const char* key;
        const char* stored;
        int read;
    };
    // The level index is held to 0 to 170. Hints and XP stop at 0 below, and 100000 hints pass
    // unchanged.
    const Case cases[] = {
        {"CURRENT_LEVEL_INDEX", "-4", 0},
        {"CURRENT_LEVEL_INDEX", "171", 170},
        {"CURRENT_LEVEL_INDEX", "99999999999", 170},
        {"CURRENT_LEVEL_INDEX", "170", 170},
        {"CURRENT_HINT_COUNT", "-3", 0},
        {"CURRENT_HINT_COUNT", "100000", 100000},
        {"CURRENT_XP_COUNT", "-1", 0},
        {"CURRENT_XP_COUNT", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        tilecrest_test::TestEnvironment environment;
        // Marks the store as already used; otherwise SaveData would write its defaults over the
        // text under test.
        environment.store().setBool("INSTALLED", true);
        environment.store().setString(c.key, c.stored);
        SaveData saveData;
        // Takes SaveData's own member, because the range belongs to the object and not to the key.
        StoredValue* data = c.key == std::string("CURRENT_LEVEL_INDEX")  ? &saveData.currentLevelIndex
                            : c.key == std::string("CURRENT_HINT_COUNT") ? &saveData.currentHintCount
                                                                         : &saveData.currentXpCount;
        EXPECT_EQ(data->asInt(), c.read);
        // Reading alone leaves the stored text as it was.
        EXPECT_EQ(environment.store().getString(c.key, ""), c.stored);
    }
}

TEST(StoredValueTest, AnOutOfRangeNumberIsLoggedOnceAndCorrectedByTheNextWrite) {
    tilecrest_test::TestEnvironment environment;
    tilecrest_test::LogCapture log;
    environment.store().setString("LEVEL", "-4");
    environment.store().setString("HINTS", "-2");
    StoredValue level("LEVEL", 0, 170);
    StoredValue hints("HINTS", 0, 1000);
    EXPECT_EQ(level.asInt(), 0);
    // Read twice on purpose: the second read must not log again, as the count below checks.
    EXPECT_EQ(level.asInt(), 0);
    EXPECT_EQ(hints.asInt(), 0);
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("LEVEL \"-4\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);

    // Changed since it was read: that value stands.
    environment.store().setString("HINTS", "7");
    // A write to another key also carries out the waiting corrections. LEVEL still holds the "-4"
    // that was read and becomes "0", while HINTS now holds "7" and is left alone.
    StoredValue("SOUND_ON_OFF").asTrue();
    environment.reopenStore();
    EXPECT_EQ(environment.store().getString("LEVEL", ""), "0");
    EXPECT_EQ(environment.store().getString("HINTS", ""), "7");
}

TEST(StoredValueTest, FlagWritesLeaveTheCopyAlone) {
    tilecrest_test::TestEnvironment environment;
    StoredValue flag("SHOW_HELP");
    // Gives the copy a text that no flag write produces, so the check can tell that asFalse()
    // changed only the store.
    flag.asString("7");
    flag.asFalse();
    EXPECT_EQ(flag.value(), "7");
    EXPECT_EQ(environment.store().getString("SHOW_HELP", ""), "0");
}

} // namespace
