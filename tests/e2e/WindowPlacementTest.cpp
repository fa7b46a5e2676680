/*
 * Checks how a window's place is turned into text, read back, judged against the screens and kept
 * in a file. WindowPlacement holds the numbers and the rules: parse() refuses anything out of
 * form, isOnScreen() tells whether a place is of use and fittedTo() moves or resizes it.
 * WindowPlacementFile puts that text on disk by way of a temporary file beside the real one, and
 * turns an unusable file into an empty result and a log line. The file tests use a temporary
 * folder, so nothing carries over between them.
 */
#include "WindowPlacement.h"
#include "WindowPlacementFile.h"

#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using Area = WindowPlacement::Area;

void writeFile(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement, before a test loads it.
    std::ofstream(file, std::ios::binary) << text;
}

TEST(WindowPlacement, TextRoundTrips) {
    // A negative x is a normal value: a screen to the left of the main one has negative
    // coordinates.
    const WindowPlacement placement{-1200, 35, 640, 960, true};
    const std::string text = placement.toText();
    EXPECT_EQ(text, "window-placement 1\nx=-1200\ny=35\nwidth=640\nheight=960\nfullscreen=true\n");
    WindowPlacement read;
    std::string error;
    ASSERT_TRUE(WindowPlacement::parse(text, read, error)) << error;
    EXPECT_EQ(read.x, -1200);
    EXPECT_EQ(read.y, 35);
    EXPECT_EQ(read.width, 640);
    EXPECT_EQ(read.height, 960);
    EXPECT_TRUE(read.fullscreen);
}

TEST(WindowPlacement, TextThatIsNotAPlacementIsRefused) {
    // The first line is left out, so that each row can put its own in front.
    const std::string good = "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=false\n";
    // Apart from the empty text, each row spoils one thing. Reading is strict: the space after
    // "x=1 " is refused, 99999999999 does not fit a 32-bit int, and fullscreen takes words, not 1.
    // The fault is only a part of the message, so the wording around it may change.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"", "the first line"},
        {"window-placement 2\n" + good, "the first line"},
        {"window-placement 1\nx=1\ny=2\nwidth=3\nfullscreen=false\n", "no height"},
        {"window-placement 1\n" + good + "x=5\n", "\"x\" is given twice"},
        {"window-placement 1\n" + good + "maximised=true\n", "an unknown key \"maximised\""},
        {"window-placement 1\n" + good + "junk\n", "not key=value"},
        {"window-placement 1\nx=1\ny=2\nwidth=0\nheight=4\nfullscreen=false\n", "a bad width"},
        {"window-placement 1\nx=1\ny=2\nwidth=3\nheight=99999\nfullscreen=false\n", "a bad height"},
        {"window-placement 1\nx=1 \ny=2\nwidth=3\nheight=4\nfullscreen=false\n", "a bad x"},
        {"window-placement 1\nx=99999999999\ny=2\nwidth=3\nheight=4\nfullscreen=false\n", "a bad x"},
        {"window-placement 1\nx=1\ny=2\nwidth=3\nheight=4\nfullscreen=1\n", "a bad fullscreen"},
    };
    for (const auto& test : cases) {
        // The sevens appear in none of the texts. Rows such as the bad height have a valid x
        // before the fault, so a parser that filled in fields as it went would be caught.
        WindowPlacement read{7, 7, 7, 7, true};
        std::string error;
        EXPECT_FALSE(WindowPlacement::parse(test.text, read, error)) << test.text;
        EXPECT_NE(error.find(test.fault), std::string::npos) << "error: " << error;
        EXPECT_EQ(read.x, 7) << "a refused text changes nothing";
    }
}

TEST(WindowPlacement, OnlyAPlaceThatCanBeSeenAndGrabbedCountsAsOnScreen) {
    // Two screens side by side: 1920 x 1080 and, to its right, 1280 x 1024.
    const std::vector<Area> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // The failing rows leave only a strip in view: at x = -600 a window 640 wide shows 40 units,
    // at x = 3180 it has 20 before the right edge at 3200, and at y = 1050 it has 30 of 1080. The
    // last window is just 40 x 30 but ends at 1910, 1070, wholly inside, so being small does not
    // count against it.
    const struct {
        WindowPlacement window;
        bool onScreen;
        const char* what;
    } cases[] = {
        {{100, 50, 640, 960}, true, "inside the first screen"},
        {{2000, 20, 640, 960}, true, "on the second screen"},
        {{1800, 20, 640, 960}, true, "across both"},
        {{1880, 20, 640, 960}, true, "just enough on the first screen"},
        {{3180, 20, 640, 960}, false, "20 units left on the second screen"},
        {{-600, 100, 640, 960}, false, "off the left edge but for 40 units"},
        {{100, 1050, 640, 960}, false, "below the bottom but for 30 units"},
        {{5000, 5000, 640, 960}, false, "where an unplugged screen was"},
        {{1870, 1040, 40, 30}, true, "a small window wholly on a screen"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.window.isOnScreen(screens), test.onScreen) << test.what;
    // The inner parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_FALSE((WindowPlacement{0, 0, 640, 960}.isOnScreen({}))) << "no screen at all";
}

TEST(WindowPlacement, ARestoredWindowIsFittedToTheScreenItLiesMostOn) {
    const std::vector<Area> screens{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    // The screen is chosen by the area covered. The 3840 x 2160 window covers 1280 x 1024 of the
    // first and all 1920 x 1080 of the second, so it goes to the second. The one at 600, 500
    // covers 680 x 524 of the first against 320 x 580, so it stays there and moves to x = 1280 -
    // 1000 = 280 and y = 1024 - 900 = 124.
    const struct {
        WindowPlacement saved;
        WindowPlacement fitted;
        const char* what;
    } cases[] = {
        {{100, 50, 640, 960, false}, {100, 50, 640, 960, false}, "a window that fits stays as it was"},
        {{0, 0, 3840, 2160, true},
         {1280, 0, 1920, 1080, true},
         "from a larger screen, on the one it covers most"},
        {{600, 500, 1000, 900, false}, {280, 124, 1000, 900, false}, "moved back onto its screen"},
        {{10, 10, 1, 1, false}, {10, 10, 320, 480, false}, "below the minimum"},
        {{1500, 100, 16384, 16384, false}, {1280, 0, 1920, 1080, false}, "huge, on the second screen"},
        {{1200, 20, 640, 960, false}, {1280, 20, 640, 960, false}, "mostly on the second screen"},
    };
    for (const auto& test : cases) {
        const WindowPlacement fitted = test.saved.fittedTo(screens, 320, 480);
        // Comparing the texts checks all five fields at once and prints both places when they
        // differ.
        EXPECT_EQ(fitted.toText(), test.fitted.toText()) << test.what;
    }
    const std::vector<Area> one{{0, 0, 1280, 1024}};
    EXPECT_EQ(WindowPlacement({0, 0, 3840, 2160, false}).fittedTo(one, 320, 480).toText(),
              WindowPlacement({0, 0, 1280, 1024, false}).toText());
    // Cutting 900 x 900 down to the screen would give 300 x 400; the minimum then wins, although
    // the window is larger than the screen.
    const WindowPlacement small =
        WindowPlacement{0, 0, 900, 900, false}.fittedTo({{0, 0, 300, 400}}, 320, 480);
    EXPECT_EQ(small.width, 320) << "the minimum holds on a screen smaller than it";
    EXPECT_EQ(small.height, 480);
}

TEST(WindowPlacementFile, ALinkPlantedAsTheTemporaryFileIsNotWrittenThrough) {
    tilecrest_test::TemporaryDirectory folder;
    const std::filesystem::path victim = folder.path() / "victim.txt";
    writeFile(victim, "keep me\n");
    const WindowPlacementFile placementFile(folder.path() / "window.placement");
    // This is the name save() uses for its temporary file. Opening it in the ordinary way would
    // follow the link and overwrite victim.txt, so save() has to put a file of its own there.
    std::filesystem::create_symlink(victim, folder.path() / "window.placement.tmp");
    ASSERT_TRUE(placementFile.save({1, 2, 640, 960, false}));
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me\n");
    EXPECT_TRUE(placementFile.load());
}

class WindowPlacementFileTest : public testing::Test {
protected:
    tilecrest_test::TemporaryDirectory folder;
    // Log lines are gathered from the start of each test and are not cleared between steps.
    tilecrest_test::LogCapture log;
    std::filesystem::path file() const { return folder.path() / "window.placement"; }
};

TEST_F(WindowPlacementFileTest, SavedPlacementLoadsBackAndLeavesNoTemporaryFile) {
    const WindowPlacementFile placementFile(file());
    EXPECT_FALSE(placementFile.load()) << "no file yet";
    EXPECT_TRUE(log.lines().empty()) << "a first run is not worth a log line";
    ASSERT_TRUE(placementFile.save({10, 20, 500, 750, false}));
    // The second save must replace an existing file, and the values checked below are the second
    // ones.
    ASSERT_TRUE(placementFile.save({30, 40, 600, 900, true}));
    const std::optional<WindowPlacement> loaded = placementFile.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->x, 30);
    EXPECT_EQ(loaded->height, 900);
    EXPECT_TRUE(loaded->fullscreen);
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

TEST_F(WindowPlacementFileTest, AnUnusableFileIsIgnoredWithOneLogLineAndReplacedByTheNextSave) {
    const WindowPlacementFile placementFile(file());
    // The first file has a good first line but stops after x; the second is one byte over the
    // limit and is refused for its size, not for its contents.
    const struct {
        std::string contents;
        const char* fault;
    } cases[] = {
        {"window-placement 1\nx=1\n", "no y"},
        {std::string(WindowPlacementFile::kMaxFileBytes + 1, 'x'), "larger than 4096 bytes"},
    };
    for (const auto& test : cases) {
        writeFile(file(), test.contents);
        EXPECT_FALSE(placementFile.load());
        EXPECT_TRUE(
            log.contains("Ignoring the saved window place in " + file().string() + ": " + test.fault));
    }
    // The file has to go first, as a folder cannot be created over it.
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    EXPECT_FALSE(placementFile.load());
    EXPECT_TRUE(log.contains("not a regular file"));
    std::filesystem::remove(file());

    writeFile(file(), "garbage");
    // Old contents do not matter to a save. A 3 x 4 window is accepted here and by load(), since
    // the minimum size is applied by fittedTo() alone.
    ASSERT_TRUE(placementFile.save({1, 2, 3, 4, false}));
    EXPECT_TRUE(placementFile.load());
}

TEST_F(WindowPlacementFileTest, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    const WindowPlacementFile placementFile(file());
    ASSERT_TRUE(placementFile.save({1, 2, 3, 4, false}));
    // The temporary name taken by a folder: the new file cannot be made.
    std::filesystem::create_directory(file().string() + ".tmp");
    EXPECT_FALSE(placementFile.save({5, 6, 7, 8, true}));
    EXPECT_TRUE(log.contains("Cannot remember the window in " + file().string()));
    const std::optional<WindowPlacement> loaded = placementFile.load();
    ASSERT_TRUE(loaded);
    // The new text never reached the real name, so the place from the first save is still the one
    // loaded.
    EXPECT_EQ(loaded->x, 1);
}

} // namespace
