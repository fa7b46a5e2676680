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
    if (level < minimumLevel)
        return;
    if (sink) {
        sink(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::setMinimumLevel(LogLevel level) {
    minimumLevel = level;
}

Log::Sink Log::setSink(Sink newSink) {
    return std::exchange(sink, std::move(newSink));
}

} // namespace engine
