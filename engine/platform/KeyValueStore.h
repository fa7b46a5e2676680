#pragma once

#include "engine/platform/FileCalls.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>

namespace engine {

// The settings store: strings and booleans by key, kept in one file.
//
// File format: UTF-8 text, first line "tilecrest-store 1", then one entry per line as
// key "=" value, where key and value escape "\" as "\\", newline as "\n" and "=" (in keys) as "\=".
// Booleans are stored as the texts "true" and "false".
//
// flush() is atomic and durable (DurableFile): it writes a new "<file>.tmp", syncs it, renames it over the
// file and syncs the folder, so a crash at any moment leaves either the old or the new contents. The
// file keeps its permissions; a new one is the player's alone (0600). When the file is a
// symbolic link, the new file is made beside the link's target and renamed over the target, so the link
// keeps pointing at the player's data. A change made of several writes reaches the file whole when it is
// made inside a StoreBatch.
//
// Bad files are never lost: a file whose contents cannot be parsed (or one far larger than any real
// store) is moved aside to "<file>.corrupt" (or ".corrupt.2", ".corrupt.3", ... when that name is taken)
// and the store starts empty. A file that cannot be read at all (no read permission, an I/O error, not a
// regular file) or cannot be moved aside makes open() fail, and the file is left as it is.
class KeyValueStore {
public:
    // What became of one write of the store file.
    struct WriteResult {
        bool written = false;
        int errorNumber = 0;        // errno of the failure; 0 when written
        std::filesystem::path file; // the file that could not be written (the store or its ".tmp")
        std::string reason;         // the system's text for errorNumber
    };
    using WriteListener = std::function<void(const WriteResult&)>;

    // Store files larger than this are not read, and no write makes one: a whole game's progress takes
    // a few kilobytes.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static constexpr mode_t kNewFileMode = 0600;

    static KeyValueStore& instance();

    // Points the store at `file` (its folder is created if missing) and loads it. Called once at
    // start-up by the runner, and by tests for a fresh store. False, with the reason in openError(), when
    // the file exists but cannot be read or kept aside; the store then holds nothing and writes nothing,
    // and the caller should not start the game.
    bool open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }
    // True once open() has read a file (or found none): the values are the player's.
    bool isOpen() const { return !target_.empty(); }
    const std::string& openError() const { return openError_; }

    std::string getString(const std::string& key, const std::string& defaultValue) const;
    // False, logged, and the old value kept, when the value would take the file past kMaxFileBytes:
    // a store the next start would refuse to read must never be written.
    bool setString(const std::string& key, const std::string& value);
    bool getBool(const std::string& key, bool defaultValue) const;
    void setBool(const std::string& key, bool value);
    bool contains(const std::string& key) const;
    // Writes the current contents to disk (see above). False, logged, when the file cannot be written;
    // the values stay in memory and the next flush writes them all. While flushes are held (see
    // StoreBatch) it only notes that a write is due and returns true.
    bool flush();

    // Used by StoreBatch: flushes asked for between the outermost hold and its release become one write
    // at the release (its result; true when none was asked for). Holds nest.
    void holdFlushes();
    bool releaseFlushes();

    // Told the result of every write of the store file (the platform shows the player a failure).
    void setWriteListener(WriteListener listener) { writeListener_ = std::move(listener); }
    // The result of the last write; `written` is true before the first one.
    const WriteResult& lastWrite() const { return lastWrite_; }
    // True while values set since the last successful write are in memory only.
    bool hasUnsavedChanges() const { return unsaved_; }

    // The calls the file is written with (tests watch or fail them); the system's by default.
    void setFileCalls(const FileCalls& calls) { calls_ = &calls; }

    // Store files written since the process started; lets tests see how many writes a change takes.
    long long writeCount() const { return writeCount_; }

    // Parses store file text; false for text that is not a store file. Exposed for tests and fuzzing.
    static bool parse(const std::string& text, std::map<std::string, std::string>& entries);
    static std::string serialize(const std::map<std::string, std::string>& entries);

private:
    KeyValueStore() = default;
    bool load(std::string& error);
    bool moveAside(const std::string& fault, std::string& error);
    bool writeFile();
    bool failWrite(const std::filesystem::path& file, int errorNumber);

    std::filesystem::path file_;   // as given
    std::filesystem::path target_; // the file itself, symbolic links followed
    std::map<std::string, std::string> entries_;
    std::size_t fileBytes_ = 0; // the length of serialize(entries_)
    const FileCalls* calls_ = &FileCalls::system();
    std::string openError_;
    int flushHolds_ = 0;
    bool flushDue_ = false;
    bool unsaved_ = false;
    long long writeCount_ = 0;
    WriteResult lastWrite_{true, 0, {}, {}};
    WriteListener writeListener_;
};

} // namespace engine
