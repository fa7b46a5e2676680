#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

// The bytes one entry takes in the file: its escaped key and value, the "=" and the newline.
std::size_t entryBytes(const std::string& key, const std::string& value) {
    return escape(key, true).size() + escape(value, false).size() + 2;
}

std::string errorText(int errorNumber) {
    return std::strerror(errorNumber);
}

// Reads `fd` to its end, at most `limit` bytes; false with errno set on a read error.
bool readAll(int fd, std::size_t limit, std::string& text) {
    char buffer[65536];
    while (text.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The file a chain of symbolic links ends at (which need not exist yet). A loop is left for open() to
// report.
std::filesystem::path followLinks(const std::filesystem::path& file) {
    std::filesystem::path current = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(current, error))
            return current;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return current;
        current = target.is_absolute() ? target : folderOf(current) / target;
    }
    return current;
}

const char* fileKind(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

// Renames `from` to `to` unless `to` exists; errno EEXIST when it does.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without the flag: check first (the data folder has one user at a time).
    std::error_code error;
    if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

bool KeyValueStore::open(const std::filesystem::path& file) {
    file_ = file;
    target_.clear();
    entries_.clear();
    openError_.clear();
    unsaved_ = false;
    lastWrite_ = WriteResult{true, 0, {}, {}};

    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            Log::error("Settings store: cannot create folder " + file.parent_path().string() + ": " +
                       error.message());
    }
    target_ = followLinks(file);
    std::string why;
    if (load(why)) {
        fileBytes_ = serialize(entries_).size();
        return true;
    }
    // Neither read nor kept aside: touch nothing, write nothing.
    entries_.clear();
    fileBytes_ = serialize(entries_).size();
    target_.clear();
    openError_ = why; // the caller reports it: it decides whether the game can start
    return false;
}

bool KeyValueStore::load(std::string& error) {
    // Non-blocking, so that a named pipe in the store's place cannot hang the start.
    const int fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true; // first run: nothing stored yet
        error = "cannot read " + file_.string() + ": " + errorText(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = "cannot read " + file_.string() + ": " + errorText(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = file_.string() + " is " + fileKind(info.st_mode) + ", not a settings file";
        ::close(fd);
        return false;
    }
    // A file far larger than any store is junk: it is not worth the memory of reading it.
    std::string text;
    bool tooLarge = static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes;
    const bool readWhole = tooLarge || readAll(fd, kMaxFileBytes, text);
    const int readError = errno;
    ::close(fd);
    if (!readWhole) {
        error = "cannot read " + file_.string() + ": " + errorText(readError);
        return false;
    }
    tooLarge = tooLarge || text.size() > kMaxFileBytes;
    if (!tooLarge && parse(text, entries_))
        return true;
    entries_.clear();
    return moveAside(tooLarge ? "is larger than any settings file" : "cannot be parsed", error);
}

bool KeyValueStore::moveAside(const std::string& fault, std::string& error) {
    // Each bad file keeps a name of its own: an earlier one may hold the player's progress.
    std::filesystem::path aside;
    for (int number = 1; number <= 1000; ++number) {
        aside = target_;
        aside += ".corrupt";
        if (number > 1) {
            aside += ".";
            aside += std::to_string(number);
        }
        if (renameWithoutReplacing(target_, aside)) {
            Log::error("Settings store: " + file_.string() + " " + fault + "; kept it as " + aside.string() +
                       " and starting empty");
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    error = file_.string() + " " + fault + " and cannot be kept aside as " + aside.string() + ": " +
            errorText(errno);
    return false;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? defaultValue : found->second;
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    const auto found = entries_.find(key);
    const std::size_t replaced = found == entries_.end() ? 0 : entryBytes(key, found->second);
    const std::size_t bytes = fileBytes_ - replaced + entryBytes(key, value);
    if (bytes > kMaxFileBytes) {
        Log::error("Settings store: not keeping " + Log::excerpt(key, 40) + " (" +
                   std::to_string(value.size()) + " bytes): the file would pass its limit of " +
                   std::to_string(kMaxFileBytes) + " bytes");
        return false;
    }
    entries_[key] = value;
    fileBytes_ = bytes;
    unsaved_ = true;
    return true;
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
    setString(key, value ? "true" : "false");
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
    if (target_.empty()) {
        Log::error("Settings store: not open; values kept in memory only");
        return false;
    }
    const DurableFile::Result result =
        DurableFile::replace(target_, serialize(entries_), kNewFileMode, *calls_);
    if (result.renamed)
        ++writeCount_;
    if (!result.written)
        return failWrite(result.where == target_ ? file_ : result.where, result.errorNumber);
    unsaved_ = false;
    lastWrite_ = WriteResult{true, 0, {}, {}};
    if (writeListener_)
        writeListener_(lastWrite_);
    return true;
}

bool KeyValueStore::failWrite(const std::filesystem::path& file, int errorNumber) {
    const bool repeated =
        !lastWrite_.written && lastWrite_.errorNumber == errorNumber && lastWrite_.file == file;
    lastWrite_ = WriteResult{false, errorNumber, file, errorText(errorNumber)};
    // One line per new problem; a retry that fails the same way again says nothing new.
    Log::write(repeated ? LogLevel::Debug : LogLevel::Error, "Settings store: cannot write " + file.string() +
                                                                 ": " + lastWrite_.reason +
                                                                 "; values kept in memory");
    if (writeListener_)
        writeListener_(lastWrite_);
    return false;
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
