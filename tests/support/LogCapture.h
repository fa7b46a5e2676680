#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace tilecrest_test {

// Collects every log line written while it lives, instead of printing them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line contains `text`.
    bool contains(const std::string& text) const;

private:
    std::vector<std::string> lines_;
    engine::Log::Sink previous_;
};

} // namespace tilecrest_test
