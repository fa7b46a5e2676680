/*
 * Checks a saved window rectangle against the present screens, and turns it into text and back.
 * Screens and window share one coordinate system, and both geometry methods rest on the same
 * overlap sum: the smaller of the right edges minus the larger of the left ones. Parsing is
 * strict: it gathers all lines first, takes out the keys it knows and refuses whatever is left.
 */
#include "WindowPlacement.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace {

constexpr const char* kFirstLine = "window-placement 1";
// Far beyond any real desktop; larger numbers are not a placement this runner wrote.
constexpr int kMaxCoordinate = 1 << 20;
// Together with kMaxCoordinate this keeps the sums on a parsed placement far inside an int: x +
// width is at most 1048576 + 16384 = 1064960.
constexpr int kMaxSize = 16384;
// The part of the window that must be on one screen: enough to see it and to grab its title bar.
constexpr int kVisibleEdge = 64;

// The whole text must be the number: "12px", " 12" and "+12" all fail. `value` may already be
// overwritten when the range check fails, so the caller must discard it on false.
bool parseInt(const std::string& text, int low, int high, int& value) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && next == end && value >= low && value <= high;
}

} // namespace

bool WindowPlacement::isOnScreen(const std::vector<Area>& screens) const {
    // A window narrower than the edge must overlap with its full width: one 40 wide needs 40, not
    // 64.
    const int neededWidth = std::min(width, kVisibleEdge);
    const int neededHeight = std::min(height, kVisibleEdge);
    for (const Area& screen : screens) {
        // Negative when the two lie apart. With x = 1900, width 800 and a screen from 0 to 1920 it
        // is 1920 - 1900 = 20, less than 64, so this screen does not count. Overlaps with
        // different screens are not added up.
        const int overlapWidth = std::min(x + width, screen.x + screen.width) - std::max(x, screen.x);
        const int overlapHeight = std::min(y + height, screen.y + screen.height) - std::max(y, screen.y);
        // The tests against 0 matter for a window without size: it needs 0, which merely touching
        // a screen would satisfy.
        if (overlapWidth >= neededWidth && overlapHeight >= neededHeight && overlapWidth > 0 &&
            overlapHeight > 0)
            return true;
    }
    return false;
}

WindowPlacement WindowPlacement::fittedTo(const std::vector<Area>& screens, int minimumWidth,
                                          int minimumHeight) const {
    const Area* best = nullptr;
    // Starting at -1 lets the first screen win even with no overlap, so a window off every screen
    // goes to the first one. On a tie the earlier screen stays.
    long long bestOverlap = -1;
    for (const Area& screen : screens) {
        // Gaps are cut to 0, since two negative ones would multiply to a positive area.
        const long long overlapWidth =
            std::max(0, std::min(x + width, screen.x + screen.width) - std::max(x, screen.x));
        const long long overlapHeight =
            std::max(0, std::min(y + height, screen.y + screen.height) - std::max(y, screen.y));
        if (overlapWidth * overlapHeight > bestOverlap) {
            bestOverlap = overlapWidth * overlapHeight;
            best = &screen;
        }
    }
    WindowPlacement fitted = *this;
    // Without screens nothing is fitted, not even to the minimum size.
    if (!best)
        return fitted;
    // The minimum is applied last and so wins over the screen: 800 wide with a minimum of 960
    // gives 960.
    fitted.width = std::max(std::min(width, best->width), minimumWidth);
    fitted.height = std::max(std::min(height, best->height), minimumHeight);
    // A window larger than its screen (kept at its minimum) starts at the screen's corner.
    fitted.x = std::max(std::min(x, best->x + best->width - fitted.width), best->x);
    // The inner min pulls the window back from the far edge, the outer max then guards the near
    // one. Across, x = 1500 with width 800 on a screen from 0 to 1920 becomes 1120.
    fitted.y = std::max(std::min(y, best->y + best->height - fitted.height), best->y);
    return fitted;
}

std::string WindowPlacement::toText() const {
    std::ostringstream text;
    // The keys and the words true and false must match what parse() looks for, or the next load
    // refuses the file.
    text << kFirstLine << "\nx=" << x << "\ny=" << y << "\nwidth=" << width << "\nheight=" << height
         << "\nfullscreen=" << (fullscreen ? "true" : "false") << '\n';
    return text.str();
}

bool WindowPlacement::parse(const std::string& text, WindowPlacement& placement, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kFirstLine) {
        error = "the first line is not \"" + std::string(kFirstLine) + "\"";
        return false;
    }
    std::map<std::string, std::string> values;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        // The first '=' splits the line, so a value may hold more of them. Without one, `key` is
        // the whole line, and the test below stops before equals + 1 is used.
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        if (equals == std::string::npos || !values.emplace(key, line.substr(equals + 1)).second) {
            // A named excerpt: GCC 12 warns falsely (-Wrestrict) on a literal prepended to a temporary.
            const std::string shown = engine::Log::excerpt(key, 40);
            error =
                equals == std::string::npos ? "a line is not key=value" : "\"" + shown + "\" is given twice";
            return false;
        }
    }
    // Filled in place of `placement`, which stays untouched unless the whole text is good.
    WindowPlacement read;
    // Each row refers to a field of `read`, so parseInt() writes straight into it.
    const struct {
        const char* key;
        int low;
        int high;
        int& value;
    } numbers[] = {{"x", -kMaxCoordinate, kMaxCoordinate, read.x},
                   {"y", -kMaxCoordinate, kMaxCoordinate, read.y},
                   {"width", 1, kMaxSize, read.width},
                   {"height", 1, kMaxSize, read.height}};
    for (const auto& number : numbers) {
        const auto found = values.find(number.key);
        if (found == values.end() || !parseInt(found->second, number.low, number.high, number.value)) {
            error = std::string(found == values.end() ? "no " : "a bad ") + number.key;
            return false;
        }
        values.erase(found);
    }
    const auto fullscreen = values.find("fullscreen");
    if (fullscreen == values.end() || (fullscreen->second != "true" && fullscreen->second != "false")) {
        error = fullscreen == values.end() ? "no fullscreen" : "a bad fullscreen";
        return false;
    }
    read.fullscreen = fullscreen->second == "true";
    values.erase(fullscreen);
    // Every known key has been erased by now, so what remains is unknown. The map is sorted, so
    // the alphabetically first one is named.
    if (!values.empty()) {
        error = "an unknown key \"" + engine::Log::excerpt(values.begin()->first, 40) + "\"";
        return false;
    }
    placement = read;
    return true;
}
