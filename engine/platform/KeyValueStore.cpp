#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* header = "tilecrest-store 1";

std::string escape(const std::string& text, bool isKey) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '=' && isKey)
            out += "\\=";
        else
            out += c;
    }
    return out;
}

// Reads an escaped text from `line` starting at `pos`. In a key, stops at the first unescaped "=";
// a value runs to the end of the line. False on a dangling or unknown escape.
bool unescape(const std::string& line, std::size_t& pos, bool isKey, std::string& out) {
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '=' && isKey)
            return true;
        if (c == '\\') {
            if (pos + 1 >= line.size())
                return false;
            const char next = line[pos + 1];
            if (next == '\\')
                out += '\\';
            else if (next == 'n')
                out += '\n';
            else if (next == '=')
                out += '=';
            else
                return false;
            pos += 2;
            continue;
        }
        out += c;
        ++pos;
    }
    return !isKey; // a key must be followed by "="
}

std::string errorText() {
    return std::strerror(errno);
}

// Writes all of `data` to `fd`, retrying short writes.
bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::open(const std::filesystem::path& file) {
    file_ = file;
    entries_.clear();

    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            Log::error("Settings store: cannot create folder " + file.parent_path().string() + ": " +
                       error.message());
    }
    if (!std::filesystem::exists(file, error))
        return; // first run: nothing stored yet

    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.bad() && parse(text.str(), entries_))
        return;

    // Keep the unreadable file for inspection rather than overwriting it with the next flush.
    entries_.clear();
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::filesystem::rename(file, aside, error);
    Log::error("Settings store: " + file.string() + " is unreadable; moved it to " + aside.string() +
               (error ? " (failed: " + error.message() + ")" : std::string()) + " and starting empty");
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? defaultValue : found->second;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    entries_[key] = value;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return defaultValue;
    if (found->second == "true")
        return true;
    if (found->second == "false")
        return false;
    return defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    entries_[key] = value ? "true" : "false";
}

bool KeyValueStore::contains(const std::string& key) const {
    return entries_.count(key) != 0;
}

bool KeyValueStore::flush() {
    if (flushHolds_ > 0) {
        flushDue_ = true;
        return true;
    }
    return writeFile();
}

void KeyValueStore::holdFlushes() {
    ++flushHolds_;
}

bool KeyValueStore::releaseFlushes() {
    if (flushHolds_ == 0) {
        Log::error("Settings store: flushes released without a hold");
        return false;
    }
    if (--flushHolds_ > 0 || !flushDue_)
        return true;
    flushDue_ = false;
    return writeFile();
}

bool KeyValueStore::writeFile() {
    if (file_.empty()) {
        Log::error("Settings store: flush before open; values kept in memory only");
        return false;
    }
    std::filesystem::path temporary = file_;
    temporary += ".tmp";

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("Settings store: cannot write " + temporary.string() + ": " + errorText());
        return false;
    }
    bool written = writeAll(fd, serialize(entries_)) && ::fsync(fd) == 0;
    std::string writeError = written ? std::string() : errorText();
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errorText();
    }
    if (!written) {
        Log::error("Settings store: cannot write " + temporary.string() + ": " + writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        Log::error("Settings store: cannot replace " + file_.string() + ": " + errorText());
        ::unlink(temporary.c_str());
        return false;
    }
    ++writeCount_;
    // The rename is only durable once the folder entry is on disk.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    if (!syncFolder(folder)) {
        Log::error("Settings store: cannot sync folder " + folder.string() + ": " + errorText());
        return false;
    }
    return true;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, std::string>& entries) {
    std::map<std::string, std::string> parsed;
    std::size_t lineStart = 0;
    bool sawHeader = false;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        // Every line, the last included, ends in a newline: a missing one means a cut-off file.
        if (lineEnd == std::string::npos)
            return false;
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        if (!sawHeader) {
            if (line != header)
                return false;
            sawHeader = true;
            continue;
        }
        std::size_t pos = 0;
        std::string key;
        std::string value;
        if (!unescape(line, pos, true, key))
            return false;
        ++pos; // the "="
        if (!unescape(line, pos, false, value))
            return false;
        parsed[std::move(key)] = std::move(value);
    }
    if (!sawHeader)
        return false;
    entries = std::move(parsed);
    return true;
}

std::string KeyValueStore::serialize(const std::map<std::string, std::string>& entries) {
    std::string out = header;
    out += '\n';
    for (const auto& [key, value] : entries) {
        out += escape(key, true);
        out += '=';
        out += escape(value, false);
        out += '\n';
    }
    return out;
}

} // namespace engine
