/*
 * Filters log lines by level and passes the survivors either to the installed sink or to stderr,
 * and turns foreign text into a single printable line. The threshold and the sink are shared by
 * the whole process, so a change affects every later write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

LogLevel minimumLevel = LogLevel::Info;
Log::Sink sink;

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    // The level check comes before the sink, so a sink misses dropped lines too.
    if (level < minimumLevel)
        return;
    if (sink) {
        sink(level, text);
        return;
    }
    // A string_view need not end in a null byte, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::setMinimumLevel(LogLevel level) {
    minimumLevel = level;
}

Log::Sink Log::setSink(Sink newSink) {
    return std::exchange(sink, std::move(newSink));
}

std::string Log::excerpt(std::string_view text, std::size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    if (cut) {
        // Never end inside a UTF-8 sequence.
        std::size_t end = maxBytes;
        // With a limit of 2, "aéb" has a continuation byte at index 2, so the cut moves back to 1
        // and gives "a...".
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
    }
    std::string out;
    out.reserve(text.size() + 3);
    for (char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (cut)
        out += "...";
    return out;
}

} // namespace engine
