/*
 * Turns script text into a list of commands in two separate steps that share no state: readFile
 * loads a regular file of bounded size into a string, and parse works on text already in memory.
 * Parsing goes line by line: the first word is looked up with kindOf and the rest goes to
 * readArguments, which fills the fields that command uses. Words stay views into the caller's text
 * until they are copied into a command. The first bad line ends the parse with its number and a
 * message.
 */
#include "Script.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Counting the carriage return as blank lets files with Windows line ends parse like the others.
// The newline is not here because parse has already split the text at it.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits off the first word of `text`; `text` keeps the rest, trimmed.
std::string_view takeWord(std::string_view& text) {
    // From "down 10 20" this returns "down" and leaves "10 20". With nothing left the word is
    // empty, which is how the callers notice a missing argument.
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    // Blanks inside the rest survive, so a stored value such as "a  b" keeps both its spaces.
    text = trim(text.substr(end));
    return word;
}

// The whole word must be a number: "1.5s" stops before its end and fails. std::from_chars ignores
// the locale but accepts "inf" and "nan", so the finite check has to refuse those.
bool parseFloat(std::string_view text, float& value) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end && std::isfinite(value);
}

// Reads the arguments of one command; false with `message` set when they are wrong.
bool readArguments(ScriptCommand& command, std::string_view name, std::string_view rest,
                   std::string& message) {
    using Kind = ScriptCommand::Kind;
    const auto noArguments = [&] {
        if (!rest.empty()) {
            message = std::string(name) + " takes no arguments";
            return false;
        }
        return true;
    };
    switch (command.kind) {
    case Kind::Wait: {
        const std::string_view seconds = takeWord(rest);
        // Whatever is left after the expected words is an extra argument, so "wait 2 3" fails here
        // with "3" still in `rest`.
        if (!parseFloat(seconds, command.seconds) || !rest.empty()) {
            message = "wait needs one number of seconds";
            return false;
        }
        // Both ends are accepted. The message spells the limit out, so it has to change together
        // with kMaxWait.
        if (command.seconds < 0.0f || command.seconds > Script::kMaxWait) {
            message = "wait must be from 0 to 3600 seconds";
            return false;
        }
        return true;
    }
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Click: {
        const std::string_view x = takeWord(rest);
        const std::string_view y = takeWord(rest);
        if (!parseFloat(x, command.point.x) || !parseFloat(y, command.point.y) || !rest.empty()) {
            message = std::string(name) + " needs two numbers, X and Y";
            return false;
        }
        return true;
    }
    case Kind::Shot:
    case Kind::Layout:
        // The whole rest of the line is the path, so it may contain spaces; quotes around it would
        // become part of the name.
        if (rest.empty()) {
            message = std::string(name) + " needs a file path";
            return false;
        }
        command.path = std::string(rest);
        return true;
    case Kind::Resize: {
        const std::string_view width = takeWord(rest);
        const std::string_view height = takeWord(rest);
        // The numbers are read before their range is tested, and `||` stops at the first failure,
        // so the comparisons see only values that were parsed. Fractions such as 800.5 pass.
        if (!parseFloat(width, command.point.x) || !parseFloat(height, command.point.y) || !rest.empty() ||
            command.point.x < 1.0f || command.point.y < 1.0f || command.point.x > 16384.0f ||
            command.point.y > 16384.0f) {
            message = "resize needs a width and a height from 1 to 16384";
            return false;
        }
        return true;
    }
    case Kind::Key:
        command.key = std::string(takeWord(rest));
        if (command.key.empty() || !rest.empty()) {
            message = "key needs one key name";
            return false;
        }
        return true;
    case Kind::Store:
        command.key = std::string(takeWord(rest));
        if (command.key.empty() || !rest.empty()) {
            message = "store needs one key";
            return false;
        }
        return true;
    case Kind::ExpectStore:
    case Kind::SetStore:
        command.key = std::string(takeWord(rest));
        // Only the key is required. "set-store name" gives an empty value, and "expect-store name"
        // expects an empty text.
        if (command.key.empty()) {
            message = std::string(name) + " needs a key and a value";
            return false;
        }
        command.value = std::string(rest);
        return true;
    case Kind::Back:
    case Kind::Quit:
    case Kind::Board:
    case Kind::Verdict:
        return noArguments();
    }
    // Each kind returns inside the switch, so this is reached only with a value outside the
    // enumeration.
    return false;
}

bool kindOf(std::string_view name, ScriptCommand::Kind& kind) {
    using Kind = ScriptCommand::Kind;
    // Names match exactly, including case. A new command needs a row here, a case in readArguments
    // and one in ScriptPlayer::playOne.
    static constexpr std::pair<std::string_view, Kind> kNames[] = {
        {"wait", Kind::Wait},          {"down", Kind::Down},
        {"move", Kind::Move},          {"up", Kind::Up},
        {"back", Kind::Back},          {"shot", Kind::Shot},
        {"store", Kind::Store},        {"expect-store", Kind::ExpectStore},
        {"set-store", Kind::SetStore}, {"quit", Kind::Quit},
        {"layout", Kind::Layout},      {"resize", Kind::Resize},
        {"click", Kind::Click},        {"key", Kind::Key},
        {"board", Kind::Board},        {"verdict", Kind::Verdict},
    };
    for (const auto& [text, value] : kNames) {
        if (text == name) {
            kind = value;
            return true;
        }
    }
    return false;
}

} // namespace

bool Script::parse(std::string_view text, std::vector<ScriptCommand>& commands, Error& error) {
    // After a failure the list still holds the commands read before the bad line, so the result
    // must be checked before playing it.
    commands.clear();
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Without the test for npos, adding 1 would wrap to 0 and the last line would be read
        // again forever.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);

        line = trim(line);
        // "#" counts only as the first character after trimming. In "wait 1 # pause" it is an
        // extra argument and the line is refused.
        if (line.empty() || line.front() == '#')
            continue;
        std::string_view rest = line;
        const std::string_view name = takeWord(rest);
        ScriptCommand command;
        command.line = lineNumber;
        if (!kindOf(name, command.kind)) {
            error = {lineNumber, "unknown command \"" + engine::Log::excerpt(name) + "\""};
            return false;
        }
        std::string message;
        if (!readArguments(command, name, rest, message)) {
            error = {lineNumber, message};
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}

bool Script::readFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    text.clear();
    // Non-blocking, so that a named pipe cannot hang the start before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Asking the open descriptor, not the path, makes the checks apply to the very file that is
    // read below, even if the path is replaced meanwhile.
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ok = false;
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        error = "it is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB";
        ok = false;
    }
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before it delivers anything; that is no failure, so it
        // is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            // The file may have grown since its size was taken, so the limit is enforced again
            // before each append; `text` never exceeds kMaxFileBytes.
            error = "it is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB";
            ok = false;
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // Drops what was read before an error, so a caller never gets half a script.
    if (!ok)
        text.clear();
    return ok;
}
