#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StoreBatch.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::KeyValueStore;
using tilecrest_test::LogCapture;
using tilecrest_test::TestEnvironment;

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(KeyValueStore, ValuesSurviveAReopenWithDefaultsForMissingKeys) {
    TestEnvironment environment;
    KeyValueStore& store = environment.store();
    EXPECT_EQ(store.getString("CURRENT_LEVEL_INDEX", "0"), "0");
    EXPECT_TRUE(store.getBool("SOUND_ON", true));

    store.setString("CURRENT_LEVEL_INDEX", "17");
    store.setBool("SOUND_ON", false);
    store.setString("EMPTY", "");
    ASSERT_TRUE(store.flush());

    KeyValueStore& reopened = environment.reopenStore();
    EXPECT_EQ(reopened.getString("CURRENT_LEVEL_INDEX", "0"), "17");
    EXPECT_FALSE(reopened.getBool("SOUND_ON", true));
    EXPECT_TRUE(reopened.contains("EMPTY"));
    EXPECT_EQ(reopened.getString("EMPTY", "x"), "");
    EXPECT_FALSE(reopened.contains("MISSING"));
    // A stored text that is not a boolean reads as the default.
    reopened.setString("NOT_A_BOOL", "yes");
    EXPECT_TRUE(reopened.getBool("NOT_A_BOOL", true));
    EXPECT_FALSE(std::filesystem::exists(environment.storeFile().string() + ".tmp"));
}

TEST(KeyValueStore, EscapesBackslashNewlineAndEqualsSign) {
    const std::map<std::string, std::string> entries = {
        {"A=B", "x=y"}, {"back\\slash", "ends with \\"}, {"multi\nline", "one\ntwo\n"}, {"\\n", "\\="}};
    const std::string text = KeyValueStore::serialize(entries);
    EXPECT_EQ(text, "tilecrest-store 1\n"
                    "A\\=B=x=y\n"
                    "\\\\n=\\\\=\n"
                    "back\\\\slash=ends with \\\\\n"
                    "multi\\nline=one\\ntwo\\n\n");
    std::map<std::string, std::string> parsed;
    ASSERT_TRUE(KeyValueStore::parse(text, parsed));
    EXPECT_EQ(parsed, entries);
}

TEST(KeyValueStore, RejectsTextThatIsNotAWholeStoreFile) {
    const char* broken[] = {
        "",                                  // empty
        "tilecrest-store 2\nA=1\n",          // unknown version
        "A=1\n",                             // no header
        "tilecrest-store 1\nA=1\nB=2",       // cut off before the last newline
        "tilecrest-store 1\nno equals\n",    // no separator
        "tilecrest-store 1\nA=bad \\q\n",    // unknown escape
        "tilecrest-store 1\nA=dangling\\\n", // escape at the end of a line
    };
    for (const char* text : broken) {
        std::map<std::string, std::string> parsed = {{"KEPT", "1"}};
        EXPECT_FALSE(KeyValueStore::parse(text, parsed)) << text;
        EXPECT_EQ(parsed.size(), 1u) << "a failed parse must not touch the entries";
    }
    std::map<std::string, std::string> parsed;
    EXPECT_TRUE(KeyValueStore::parse("tilecrest-store 1\n", parsed));
    EXPECT_TRUE(parsed.empty());
}

TEST(KeyValueStore, CorruptFileIsLoggedMovedAsideAndReadAsEmpty) {
    TestEnvironment environment;
    const std::string garbage = "tilecrest-store 1\nHINTS=2";
    writeText(environment.storeFile(), garbage);

    KeyValueStore* store = nullptr;
    {
        LogCapture log;
        store = &environment.reopenStore();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(environment.storeFile().string())) << log.lines()[0];
    }
    EXPECT_FALSE(store->contains("HINTS"));
    const std::filesystem::path aside = environment.storeFile().string() + ".corrupt";
    EXPECT_EQ(readText(aside), garbage);
    EXPECT_FALSE(std::filesystem::exists(environment.storeFile()));

    // The store goes on working, and the next flush does not touch the kept copy.
    store->setString("HINTS", "25");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(environment.reopenStore().getString("HINTS", ""), "25");
    EXPECT_EQ(readText(aside), garbage);
}

TEST(KeyValueStore, FlushIntoAnUnwritableFolderFailsAndKeepsTheValues) {
    TestEnvironment environment;
    // A store file whose folder is in fact a regular file cannot be written.
    writeText(environment.dataDirectory() / "blocker", "");
    LogCapture log;
    KeyValueStore& store = KeyValueStore::instance();
    store.open(environment.dataDirectory() / "blocker" / "settings.store");
    store.setString("KEY", "value");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("blocker")) << "the failure names the file";
    EXPECT_EQ(store.getString("KEY", ""), "value");
}

// However many bad files pile up, and whatever already sits under ".corrupt", no bad file is ever
// overwritten: each is kept under a name of its own before anything is written.
TEST(KeyValueStore, EveryUnreadableFileIsKeptUnderItsOwnName) {
    TestEnvironment environment;
    const std::filesystem::path file = environment.storeFile();
    const std::string base = file.string();
    std::filesystem::create_directory(base + ".corrupt"); // a folder in the first place
    const std::string first = "tilecrest-store 1\nCURRENT_LEVEL_INDEX=41";
    const std::string second = "not a store";
    writeText(file, first);
    {
        LogCapture log;
        ASSERT_TRUE(environment.reopenStore().openError().empty());
        EXPECT_TRUE(log.contains(base + ".corrupt.2")) << "the log says where the file went";
    }
    environment.store().setString("CURRENT_LEVEL_INDEX", "0");
    ASSERT_TRUE(environment.store().flush());
    writeText(file, second);
    {
        LogCapture log;
        environment.reopenStore();
    }
    EXPECT_TRUE(std::filesystem::is_directory(base + ".corrupt"));
    EXPECT_EQ(readText(base + ".corrupt.2"), first);
    EXPECT_EQ(readText(base + ".corrupt.3"), second);
}

// Files that cannot be read for a reason other than their contents are not "corrupt": the store
// refuses to open, keeps nothing aside and writes nothing, so the player's file stays as it is.
TEST(KeyValueStore, AStoreThatCannotBeReadIsLeftAloneAndTheOpenFails) {
    TestEnvironment environment;
    const std::filesystem::path file = environment.storeFile();
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "is a named pipe"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "is a folder"},
        {"a link loop", [&] { std::filesystem::create_symlink(file.filename(), file); }, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        c.make();
        KeyValueStore& store = KeyValueStore::instance();
        LogCapture log;
        // A named pipe must not block the open.
        EXPECT_FALSE(store.open(file));
        EXPECT_NE(store.openError().find(file.string()), std::string::npos) << store.openError();
        EXPECT_NE(store.openError().find(c.reason), std::string::npos) << store.openError();
        store.setString("CURRENT_LEVEL_INDEX", "1");
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    }
    std::filesystem::remove_all(file);
}

TEST(KeyValueStore, AHugeFileIsKeptAsideWithoutBeingRead) {
    TestEnvironment environment;
    const std::filesystem::path file = environment.storeFile();
    {
        std::ofstream out(file, std::ios::binary);
        out << "tilecrest-store 1\nJUNK=";
        out << std::string(KeyValueStore::kMaxFileBytes, 'x') << "\n";
    }
    const auto size = std::filesystem::file_size(file);
    LogCapture log;
    KeyValueStore& store = environment.reopenStore();
    EXPECT_TRUE(store.openError().empty());
    EXPECT_FALSE(store.contains("JUNK"));
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".corrupt"), size);
}

// A linked store is written through to its target, so the link keeps pointing at the player's data.
TEST(KeyValueStore, ASymbolicLinkIsWrittenThroughToItsTarget) {
    TestEnvironment environment;
    const std::filesystem::path target = environment.dataDirectory() / "elsewhere" / "real.store";
    std::filesystem::create_directories(target.parent_path());
    writeText(target, "tilecrest-store 1\nCURRENT_XP_COUNT=51\n");
    std::filesystem::create_symlink(target, environment.storeFile());

    KeyValueStore& store = environment.reopenStore();
    EXPECT_EQ(store.getString("CURRENT_XP_COUNT", ""), "51");
    store.setString("CURRENT_XP_COUNT", "52");
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::is_symlink(environment.storeFile()));
    EXPECT_EQ(readText(target), "tilecrest-store 1\nCURRENT_XP_COUNT=52\n");
    EXPECT_FALSE(std::filesystem::exists(environment.dataDirectory() / "settings.store.tmp"));
}

// A write that fails is told to the listener with the file and the reason; the values stay in memory
// and the next write that can succeed saves them all.
TEST(KeyValueStore, AFailedWriteIsReportedAndTheNextOneSavesEverything) {
    TestEnvironment environment;
    KeyValueStore& store = environment.store();
    std::vector<KeyValueStore::WriteResult> results;
    store.setWriteListener([&](const KeyValueStore::WriteResult& result) { results.push_back(result); });
    const std::filesystem::path blocker = environment.storeFile().string() + ".tmp";
    std::filesystem::create_directory(blocker);

    LogCapture log;
    store.setString("CURRENT_LEVEL_INDEX", "3");
    EXPECT_FALSE(store.flush());
    store.setString("CURRENT_XP_COUNT", "30");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 1u) << "one line for the problem, not one per retry";
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].written);
    EXPECT_EQ(results[0].errorNumber, EISDIR);
    EXPECT_EQ(results[0].file, blocker);
    EXPECT_FALSE(results[0].reason.empty());
    EXPECT_FALSE(store.lastWrite().written);
    EXPECT_TRUE(store.hasUnsavedChanges());

    std::filesystem::remove(blocker);
    EXPECT_TRUE(store.flush());
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[2].written);
    EXPECT_TRUE(store.lastWrite().written);
    EXPECT_FALSE(store.hasUnsavedChanges());
    store.setWriteListener({});
    KeyValueStore& restarted = environment.reopenStore();
    EXPECT_EQ(restarted.getString("CURRENT_LEVEL_INDEX", ""), "3");
    EXPECT_EQ(restarted.getString("CURRENT_XP_COUNT", ""), "30");
}

TEST(StoreBatch, NestedBatchesWriteTheFileOnceWhenTheOutermostEnds) {
    TestEnvironment environment;
    KeyValueStore& store = environment.store();
    store.setString("LEVEL", "1");
    ASSERT_TRUE(store.flush());
    const std::string before = readText(environment.storeFile());
    const long long writes = store.writeCount();
    {
        engine::StoreBatch outer;
        store.setString("LEVEL", "2");
        EXPECT_TRUE(store.flush());
        {
            engine::StoreBatch inner;
            store.setString("XP", "3");
            EXPECT_TRUE(store.flush());
        }
        // Until the outermost batch ends, the file on disk is the one before the change.
        EXPECT_EQ(readText(environment.storeFile()), before);
        EXPECT_EQ(store.getString("XP", ""), "3");
    }
    EXPECT_EQ(store.writeCount() - writes, 1);
    KeyValueStore& restarted = environment.reopenStore();
    EXPECT_EQ(restarted.getString("LEVEL", ""), "2");
    EXPECT_EQ(restarted.getString("XP", ""), "3");
}

TEST(StoreBatch, ABatchWithoutAFlushWritesNothing) {
    TestEnvironment environment;
    KeyValueStore& store = environment.store();
    const long long writes = store.writeCount();
    {
        engine::StoreBatch batch;
        store.setString("UNFLUSHED", "1");
    }
    EXPECT_EQ(store.writeCount(), writes);
    EXPECT_FALSE(std::filesystem::exists(environment.storeFile()));
    // Later flushes write at once again.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount() - writes, 1);
}

// A child process keeps counting up and flushing; after every flush it reports the value through a pipe.
// It is killed at random moments. Whatever the moment, the file must parse and hold the last value the
// child reported, or the one after it (flushed, killed before reporting).
[[noreturn]] void countAndFlushForever(const std::filesystem::path& file, int reportFd) {
    KeyValueStore& store = KeyValueStore::instance();
    store.open(file);
    std::int64_t value = std::stoll(store.getString("COUNTER", "0"));
    for (;;) {
        ++value;
        store.setString("COUNTER", std::to_string(value));
        // Padding makes each write span several blocks, so a torn write would show.
        store.setString("PADDING", std::string(static_cast<std::size_t>(value % 7) * 3000, 'p'));
        if (!store.flush())
            ::_exit(3);
        if (::write(reportFd, &value, sizeof value) != sizeof value)
            ::_exit(4);
    }
}

TEST(KeyValueStore, SurvivesBeingKilledAtAnyMoment) {
    TestEnvironment environment;
    const std::filesystem::path file = environment.storeFile();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 4000);
    std::int64_t lastReported = 0;
    constexpr int kills = 220;

    for (int round = 0; round < kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            countAndFlushForever(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::int64_t reported = 0;
        // Every other round waits for a first flush, so kills also land in the middle of a run of
        // flushes however slow the disk's sync is; the others may hit the child's start.
        if (round % 2 == 0) {
            ASSERT_EQ(::read(pipeFds[0], &reported, sizeof reported), sizeof reported) << "writer failed";
            lastReported = reported;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
            lastReported = reported;
        ::close(pipeFds[0]);

        std::map<std::string, std::string> entries;
        if (lastReported == 0 && !std::filesystem::exists(file))
            continue; // killed before the very first flush finished
        const std::string text = readText(file);
        ASSERT_TRUE(KeyValueStore::parse(text, entries)) << "round " << round << ": torn file";
        const std::int64_t stored = std::stoll(entries.at("COUNTER"));
        ASSERT_TRUE(stored == lastReported || stored == lastReported + 1)
            << "round " << round << ": stored " << stored << ", last reported " << lastReported;
        lastReported = stored; // the next child goes on from what is stored
        ASSERT_EQ(entries.at("PADDING").size(), static_cast<std::size_t>(stored % 7) * 3000);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
    EXPECT_GE(lastReported, kills / 2);
}

} // namespace
