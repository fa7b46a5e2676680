#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// The settings store: strings and booleans by key, kept in one file.
//
// File format: UTF-8 text, first line "tilecrest-store 1", then one entry per line as
// key "=" value, where key and value escape "\" as "\\", newline as "\n" and "=" (in keys) as "\=".
// Booleans are stored as the texts "true" and "false".
//
// flush() is atomic and durable: it writes "<file>.tmp", syncs it, renames it over the file and syncs
// the folder, so a crash at any moment leaves either the old or the new contents. A file that cannot be
// parsed is logged, moved aside to "<file>.corrupt", and read as empty. A change made of several writes
// reaches the file whole when it is made inside a StoreBatch.
class KeyValueStore {
public:
    static KeyValueStore& instance();

    // Points the store at `file` (its folder is created if missing) and loads it. Called once at
    // start-up by the runner, and by tests for a fresh store.
    void open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }

    std::string getString(const std::string& key, const std::string& defaultValue) const;
    void setString(const std::string& key, const std::string& value);
    bool getBool(const std::string& key, bool defaultValue) const;
    void setBool(const std::string& key, bool value);
    bool contains(const std::string& key) const;
    // Writes the current contents to disk (see above). False, logged, when the file cannot be written;
    // the values stay in memory. While flushes are held (see StoreBatch) it only notes that a write is
    // due and returns true.
    bool flush();

    // Used by StoreBatch: flushes asked for between the outermost hold and its release become one write
    // at the release (its result; true when none was asked for). Holds nest.
    void holdFlushes();
    bool releaseFlushes();

    // Store files written since the process started; lets tests see how many writes a change takes.
    long long writeCount() const { return writeCount_; }

    // Parses store file text; false for text that is not a store file. Exposed for tests and fuzzing.
    static bool parse(const std::string& text, std::map<std::string, std::string>& entries);
    static std::string serialize(const std::map<std::string, std::string>& entries);

private:
    KeyValueStore() = default;
    bool writeFile();

    std::filesystem::path file_;
    std::map<std::string, std::string> entries_;
    int flushHolds_ = 0;
    bool flushDue_ = false;
    long long writeCount_ = 0;
};

} // namespace engine
