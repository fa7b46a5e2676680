/*
 * Checks three answers about SDL on Wayland: which versions crash without a seat, what a driver
 * request leaves once Wayland is taken out, and whether the compositor named by the environment
 * announces a seat. The first two are tables of plain inputs, while the last connects to a small
 * Wayland server running on a thread of the test. That part changes environment variables, which
 * belong to the whole process.
 */
#include "SeatlessWayland.h"

#include "support/TemporaryDirectory.h"

#include <wayland-server.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

TEST(SeatlessWayland, OnlySdlBefore230Crashes) {
    struct Case {
        int major, minor, patch;
        bool crashes;
    };
    // The last row has a minor number below 30 but must not crash, so the major number has to be
    // compared first.
    for (const Case& c : {Case{2, 26, 5, true}, Case{2, 28, 5, true}, Case{2, 30, 0, false},
                          Case{2, 32, 10, false}, Case{3, 2, 0, false}})
        EXPECT_EQ(SeatlessWayland::crashesSdl(c.major, c.minor, c.patch), c.crashes)
            << c.major << "." << c.minor << "." << c.patch;
}

TEST(SeatlessWayland, DriverRequestsWithoutWayland) {
    struct Case {
        const char* requested;
        bool mayChooseWayland;
        const char* others;
    };
    // An empty request leaves the choice to SDL, so Wayland is possible and x11 is what remains.
    // Otherwise the name is matched in either case, and the rest keep their order.
    for (const Case& c : {
             Case{"", true, "x11"},
             Case{"wayland", true, ""},
             Case{"Wayland", true, ""},
             Case{"wayland,x11", true, "x11"},
             Case{"x11,WAYLAND,kmsdrm", true, "x11,kmsdrm"},
             Case{"x11", false, "x11"},
             Case{"offscreen", false, "offscreen"},
             // SDL matches whole names, spaces and all, and tries no driver of its own after a list.
             Case{" wayland", false, " wayland"},
             Case{",", false, ""},
         }) {
        EXPECT_EQ(SeatlessWayland::mayChooseWayland(c.requested), c.mayChooseWayland) << c.requested;
        EXPECT_EQ(SeatlessWayland::otherDrivers(c.requested), c.others) << c.requested;
    }
}

// A compositor of the test's own on a socket in a temporary runtime folder, announcing a seat or none,
// and the environment that points a client at it.
class FakeCompositor {
public:
    explicit FakeCompositor(bool withSeat) {
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        ::unsetenv("WAYLAND_SOCKET");
        // The runtime folder must be set by now, since the socket is created inside it.
        display_ = wl_display_create();
        const char* socket = wl_display_add_socket_auto(display_);
        ::setenv("WAYLAND_DISPLAY", socket ? socket : "", 1);
        // The seat only has to be announced; the callback for a client that binds it does nothing.
        if (withSeat)
            wl_global_create(display_, &wl_seat_interface, 1, nullptr,
                             [](wl_client*, void*, std::uint32_t, std::uint32_t) {});
        // The loop needs its own thread, because the test thread waits for the server's answers.
        loop_ = std::thread([this] { wl_display_run(display_); });
    }
    ~FakeCompositor() {
        wl_display_terminate(display_);
        // The loop must have ended before the display it uses is destroyed.
        loop_.join();
        wl_display_destroy(display_);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

private:
    tilecrest_test::TemporaryDirectory runtime_;
    wl_display* display_ = nullptr;
    std::thread loop_;
};

TEST(SeatlessWayland, AsksTheCompositorForASeat) {
    {
        FakeCompositor seatless(false);
        EXPECT_TRUE(SeatlessWayland::compositorHasNoSeat());
        // A connection handed over by the compositor is SDL's to take: it is left alone.
        ::setenv("WAYLAND_SOCKET", "99", 1);
        // The same seatless compositor is still running, so only the variable turns the answer to
        // false.
        EXPECT_FALSE(SeatlessWayland::compositorHasNoSeat());
        ::unsetenv("WAYLAND_SOCKET");
    }
    {
        FakeCompositor withSeat(true);
        EXPECT_FALSE(SeatlessWayland::compositorHasNoSeat());
    }
    tilecrest_test::TemporaryDirectory noCompositor;
    ::setenv("XDG_RUNTIME_DIR", noCompositor.path().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    // No server listens in this folder. Failing to connect is not taken as proof of a missing
    // seat.
    EXPECT_FALSE(SeatlessWayland::compositorHasNoSeat());
    ::unsetenv("WAYLAND_DISPLAY");
}

} // namespace
