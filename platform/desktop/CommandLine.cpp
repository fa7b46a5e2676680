/*
 * Turns the runner's arguments into RunnerOptions in one pass from left to right, and stops at the
 * first bad argument with a message for the user. Each flag is matched by its exact text, and a
 * flag that takes a value uses up the argument after it. Numbers and sizes go through strict
 * parsers that refuse trailing characters. Rules that involve two flags are checked after the
 * pass, so the order in which the flags were given does not matter to them.
 */
#include "CommandLine.h"

#include <charconv>
#include <system_error>

namespace {

// Succeeds only if the whole text is one number that fits the type of `value`: from_chars stops at
// the first character it cannot use, so "12ab" leaves `next` short of `end` and is refused.
// Leading spaces and a plus sign are refused too, and a number too large for the type comes back
// as an error. `value` may have been written even when the result is false, so callers must test
// the result first.
template <typename Number> bool parseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end && !text.empty();
}

// "640x960" -> 640, 960; both from 1 to 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    // The split is at the first "x", so in "640x960x2" the height text is "960x2", which
    // parseNumber refuses. A missing side, as in "640x", leaves an empty text and fails the same
    // way.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    if (!parseNumber(text.substr(0, cross), width) || !parseNumber(text.substr(cross + 1), height))
        return false;
    return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

} // namespace

// Options are written as the flags are met, so after a false result `options` may hold the flags
// that came before the bad one. When a flag is repeated, its last value stands.
bool CommandLine::parse(const std::vector<std::string>& arguments, RunnerOptions& options,
                        std::string& error) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the next argument as the value and moves `i` onto it, so the loop does not read it
        // again as a flag. It is taken whatever it looks like: in "--script --headless" the script
        // file is "--headless".
        const auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--fake-platform") {
            options.fakePlatform = true;
        } else if (flag == "--check-invariants") {
            options.checkInvariants = true;
        } else if (flag == "--fast-fingers") {
            options.fastFingers = true;
        } else if (flag == "--help" || flag == "-h") {
            options.showHelp = true;
        } else if (flag == "--script") {
            if (!value(text))
                return false;
            options.scriptFile = text;
        } else if (flag == "--monkey") {
            int events = 0;
            if (!value(text))
                return false;
            // The sign needs its own test because parseNumber accepts "-5" for an int; a count of
            // 0 passes.
            if (!parseNumber(text, events) || events < 0) {
                error = "--monkey needs a count of events, not \"" + text + "\"";
                return false;
            }
            options.monkeyEvents = events;
        } else if (flag == "--size") {
            int width = 0, height = 0;
            if (!value(text))
                return false;
            if (!parseSize(text, width, height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (e.g. 640x960), not \"" + text + "\"";
                return false;
            }
            options.frameWidth = width;
            options.frameHeight = height;
        } else if (flag == "--data-dir") {
            if (!value(text))
                return false;
            // An empty argument, such as a quoted shell variable that is not set, is refused here
            // instead of being stored as an empty path.
            if (text.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            options.dataDirectory = text;
        } else if (flag == "--assets") {
            if (!value(text))
                return false;
            if (text.empty()) {
                error = "--assets needs a folder";
                return false;
            }
            options.assetRoot = text;
        } else if (flag == "--date") {
            // The game reads the day (and refuses one that does not exist).
            if (!value(text))
                return false;
            options.date = text;
        } else if (flag == "--seed") {
            // With an unsigned type from_chars takes no minus sign, so "-1" is refused instead of
            // wrapping round to a huge seed.
            std::uint64_t seed = 0;
            if (!value(text))
                return false;
            if (!parseNumber(text, seed)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return false;
            }
            options.seed = seed;
        } else {
            error = "unknown argument \"" + flag + "\"";
            return false;
        }
    }
    // Checked only now because either flag may come first on the command line.
    if (!options.scriptFile.empty() && options.monkeyEvents) {
        error = "--script and --monkey cannot be used together";
        return false;
    }
    if (options.fastFingers && !options.monkeyEvents) {
        error = "--fast-fingers needs --monkey";
        return false;
    }
    return true;
}

std::string CommandLine::usage(const std::string& programName) {
    // This list is kept by hand next to the flags parse() accepts, so a change to one needs the
    // same change in the other.
    return "Usage: " + programName +
           " [options]\n"
           "  --size WxH          frame size in pixels (default 640x960, fitted to the screen)\n"
           "  --data-dir DIR      where the saved game lives\n"
           "  --assets DIR        where the game's content lives\n"
           "  --seed N            seed the random numbers, for reproducible runs\n"
           "  --date YYYY-MM-DD   the day the game believes it is (default: today, local time)\n"
           "  --fake-platform     answer social and store requests with canned replies\n"
           "  --headless          draw offscreen, no window (for scripts and CI)\n"
           "  --script FILE       play the commands of FILE on the virtual clock\n"
           "  --monkey N          send N seeded random touches, swipes and back presses\n"
           "  --fast-fingers      with --monkey: also two taps in one frame, taps while scenes\n"
           "                      and panels move, the top-right corner just after a tap\n"
           "  --check-invariants  with --script or --monkey: check saved games, hint count and touch\n"
           "                      gate after every frame; print a summary at the end\n"
           "  --help              show this text\n";
}
