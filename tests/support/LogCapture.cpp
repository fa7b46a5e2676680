/*
 * Swaps the engine's log sink for one that stores each message's text without its level, and puts
 * the earlier sink back on destruction, so nested captures must end in reverse order.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace tilecrest_test {

LogCapture::LogCapture() {
    previous_ =
        engine::Log::setSink([this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
}

LogCapture::~LogCapture() {
    engine::Log::setSink(previous_);
}

bool LogCapture::contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace tilecrest_test
