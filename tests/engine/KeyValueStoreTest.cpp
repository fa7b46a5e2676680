#include "engine/platform/KeyValueStore.h"
#include "engine/platform/FileCalls.h"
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
#include <map>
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

// Every call of a store write, as "call file" with the file named relative to the data folder
// ("." for the folder itself), so a test can hold the order against what survives a power cut.
class CallRecorder {
public:
    explicit CallRecorder(std::filesystem::path folder) {
        folder_ = std::move(folder);
        calls_.clear();
        openFlags_.clear();
        names_.clear();
    }
    static const engine::FileCalls& calls() {
        static const engine::FileCalls recording{open, write, fsync, fchmod, close, rename, unlink};
        return recording;
    }
    const std::vector<std::string>& made() const { return calls_; }
    int openFlags(const std::string& name) const { return openFlags_.at(name); }

private:
    static std::string name(const char* path) {
        const std::string relative = std::filesystem::path(path).lexically_relative(folder_).string();
        return relative.empty() ? std::string(path) : relative;
    }
    static void note(const std::string& call, const std::string& file) {
        calls_.push_back(call + " " + file);
    }
    static int open(const char* path, int flags, mode_t mode) {
        const int fd = engine::FileCalls::system().open(path, flags, mode);
        note("open", name(path));
        openFlags_[name(path)] = flags;
        if (fd >= 0)
            names_[fd] = name(path);
        return fd;
    }
    static ssize_t write(int fd, const void* data, size_t bytes) {
        note("write", names_[fd]);
        return engine::FileCalls::system().write(fd, data, bytes);
    }
    static int fsync(int fd) {
        note("fsync", names_[fd]);
        return engine::FileCalls::system().fsync(fd);
    }
    static int fchmod(int fd, mode_t mode) {
        note("fchmod", names_[fd]);
        return engine::FileCalls::system().fchmod(fd, mode);
    }
    static int close(int fd) {
        note("close", names_[fd]);
        names_.erase(fd);
        return engine::FileCalls::system().close(fd);
    }
    static int rename(const char* from, const char* to) {
        note("rename", name(from) + " " + name(to));
        return engine::FileCalls::system().rename(from, to);
    }
    static int unlink(const char* path) {
        note("unlink", name(path));
        return engine::FileCalls::system().unlink(path);
    }

    static inline std::filesystem::path folder_;
    static inline std::vector<std::string> calls_;
    static inline std::map<std::string, int> openFlags_;
    static inline std::map<int, std::string> names_;
};

// A save survives a power cut only when the new file's data is on disk before it takes the old one's
// name, and the folder's entry after: sync the temporary file, rename, sync the folder.
TEST(KeyValueStore, AWriteSyncsTheNewFileBeforeTheRenameAndTheFolderAfterIt) {
    TestEnvironment environment;
    KeyValueStore& store = environment.store();
    CallRecorder recorder(environment.dataDirectory());
    store.setFileCalls(CallRecorder::calls());
    store.setString("CURRENT_LEVEL_INDEX", "5");
    const bool written = store.flush();
    store.setFileCalls(engine::FileCalls::system());
    ASSERT_TRUE(written);
    const std::vector<std::string> expected = {
        "unlink settings.store.tmp", // a leftover of a killed run goes first
        "open settings.store.tmp",
        "fchmod settings.store.tmp",
        "write settings.store.tmp",
        "fsync settings.store.tmp",
        "close settings.store.tmp",
        "rename settings.store.tmp settings.store",
        "open .",
        "fsync .",
        "close .",
    };
    EXPECT_EQ(recorder.made(), expected);
    const int flags = recorder.openFlags("settings.store.tmp");
    EXPECT_EQ(flags & (O_CREAT | O_EXCL | O_NOFOLLOW), O_CREAT | O_EXCL | O_NOFOLLOW);
    EXPECT_EQ(environment.reopenStore().getString("CURRENT_LEVEL_INDEX", ""), "5");
}

// Whatever sits under the temporary name (a run killed mid-write, a planted link) is removed, never
// written through; the store keeps its permissions, and a new one is the player's alone.
TEST(KeyValueStore, TheTemporaryFileIsAlwaysNewAndTheStoreKeepsItsMode) {
    TestEnvironment environment;
    const std::filesystem::path file = environment.storeFile();
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::filesystem::path victim = environment.dataDirectory() / "victim.txt";
    const auto modeOf = [](const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    };

    KeyValueStore& store = environment.store();
    const mode_t umask = ::umask(022);
    store.setString("CURRENT_LEVEL_INDEX", "1");
    const bool written = store.flush();
    ::umask(umask);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(file), 0600u) << "a new store";
    ::chmod(file.c_str(), 0640);

    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to another file", [&] { std::filesystem::create_symlink(victim, temporary); }},
        {"a dangling link", [&] { std::filesystem::create_symlink(victim.string() + ".new", temporary); }},
        {"a leftover", [&] { writeText(temporary, "tilecrest-store 1\nHALF"); }},
    };
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(victim, "the player's own file\n");
        c.plant();
        store.setString("CURRENT_LEVEL_INDEX", std::to_string(++level));
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(readText(victim), "the player's own file\n");
        EXPECT_FALSE(std::filesystem::exists(victim.string() + ".new"));
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_EQ(environment.reopenStore().getString("CURRENT_LEVEL_INDEX", ""), std::to_string(level));
        EXPECT_EQ(modeOf(file), 0640u) << "the store's own mode";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    }
}

// The writer's limit is the reader's: a value that would make a file the next start refuses is not
// kept, and a file of exactly the limit is written and read back.
TEST(KeyValueStore, AValuePastTheFileLimitIsRefusedSoTheNextStartCanReadTheStore) {
    TestEnvironment environment;
    KeyValueStore& store = environment.store();
    ASSERT_TRUE(store.setString("CURRENT_LEVEL_INDEX", "9"));
    ASSERT_TRUE(store.flush());
    const std::size_t used = std::filesystem::file_size(environment.storeFile());
    // "PAD=" and the newline besides the value.
    const std::size_t room = KeyValueStore::kMaxFileBytes - used - 5;
    {
        LogCapture log;
        EXPECT_FALSE(store.setString("PAD", std::string(room + 1, 'p')));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("PAD")) << "the line names the key";
    }
    EXPECT_FALSE(store.contains("PAD"));
    // Escapes count as what they take in the file.
    LogCapture quiet;
    EXPECT_FALSE(store.setString("PAD", std::string(room / 2 + 1, '\n')));
    ASSERT_TRUE(store.setString("PAD", std::string(room, 'p')));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(std::filesystem::file_size(environment.storeFile()), KeyValueStore::kMaxFileBytes);
    // A value may always shrink, and a full store takes the same number again.
    EXPECT_TRUE(store.setString("CURRENT_LEVEL_INDEX", "8"));
    EXPECT_TRUE(store.setString("CURRENT_LEVEL_INDEX", "9"));

    KeyValueStore& reopened = environment.reopenStore();
    EXPECT_TRUE(reopened.openError().empty());
    EXPECT_EQ(reopened.getString("CURRENT_LEVEL_INDEX", ""), "9");
    EXPECT_EQ(reopened.getString("PAD", "").size(), room);
    EXPECT_EQ(quiet.lines().size(), 1u) << "only the refused value is logged";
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
