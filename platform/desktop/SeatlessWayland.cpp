/*
 * Answers questions that together decide whether SDL must be kept off Wayland: the SDL version,
 * the requested driver list and what the running compositor announces. The two questions about the
 * list share one splitter, so both see the same names. The compositor question opens a short
 * connection of its own, gathers the announced globals through a listener and closes the
 * connection before returning.
 */
#include "SeatlessWayland.h"

#include <wayland-client.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// SDL 2.30.0 makes its input state whether a seat comes or not.
constexpr int kFixedMinor = 30;

// Empty entries are dropped: "x11,,wayland" gives two names and "," gives none. Spaces stay part
// of a name.
std::vector<std::string> driverNames(const std::string& requested) {
    std::vector<std::string> names;
    std::istringstream list(requested);
    std::string name;
    while (std::getline(list, name, ','))
        if (!name.empty())
            names.push_back(name);
    return names;
}

// SDL matches driver names without regard to case.
bool isWayland(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "wayland";
}

void noteGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    // `data` is the caller's hasSeat flag. It is only ever set, so the order of the globals does
    // not matter.
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        *static_cast<bool*>(data) = true;
}

// The listener needs a function here as well: libwayland aborts on an event whose handler is null.
void ignoreGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

} // namespace

bool SeatlessWayland::crashesSdl(int major, int minor, int) {
    return major == 2 && minor < kFixedMinor;
}

bool SeatlessWayland::mayChooseWayland(const std::string& requested) {
    const std::vector<std::string> names = driverNames(requested);
    return requested.empty() || std::any_of(names.begin(), names.end(), isWayland);
}

std::string SeatlessWayland::otherDrivers(const std::string& requested) {
    if (requested.empty())
        return "x11";
    std::vector<std::string> names = driverNames(requested);
    // The other names keep their order and spelling: "x11,Wayland,kmsdrm" becomes "x11,kmsdrm".
    names.erase(std::remove_if(names.begin(), names.end(), isWayland), names.end());
    std::string others;
    for (const std::string& name : names)
        others += (others.empty() ? "" : ",") + name;
    return others;
}

bool SeatlessWayland::compositorHasNoSeat() {
    if (std::getenv("WAYLAND_SOCKET"))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool hasSeat = false;
    static const wl_registry_listener listener = {noteGlobal, ignoreGlobalRemoved};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &hasSeat);
    // One round trip brings every global the compositor has.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A failed round trip proves nothing about seats, so it counts as false.
    return answered && !hasSeat;
}
