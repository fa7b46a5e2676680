#pragma once

#include "RunnerOptions.h"

#include <string>
#include <vector>

// The runner's command-line flags.
class CommandLine {
public:
    // Reads the arguments after the program name. False, with a message naming the bad argument in
    // `error`, when one is unknown, lacks its value or has a malformed one.
    static bool parse(const std::vector<std::string>& arguments, RunnerOptions& options, std::string& error);
    static std::string usage(const std::string& programName);
};
