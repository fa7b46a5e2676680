#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The one logger of the engine and the game. Lines go to stderr as "[level] text" unless a sink is
// installed (tests capture lines that way). Never pass secrets to it.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    static void write(LogLevel level, std::string_view text);
    // Lines below this level are dropped. Default: Info.
    static void setMinimumLevel(LogLevel level);
    // Replaces the stderr output; an empty sink restores it. Returns the previous sink.
    static Sink setSink(Sink sink);

    // Outside text fit for one log line: at most `maxBytes` bytes of `text`, control bytes written as
    // \n, \r, \t or \xNN, and "..." when it was cut.
    static std::string excerpt(std::string_view text, std::size_t maxBytes = 80);
};

} // namespace engine
