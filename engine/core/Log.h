#pragma once

#include <functional>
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
};

} // namespace engine
