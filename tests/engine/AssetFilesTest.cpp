/*
 * Checks that assets are read byte for byte below a root folder and that nothing outside it can be
 * named. Some tests point the shared instance at a temporary folder with files of their own; the
 * others look in the source assets. Failed reads are judged by both the empty result and the log.
 */
#include "engine/platform/AssetFiles.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

using engine::AssetFiles;
using tilecrest_test::LogCapture;
using tilecrest_test::TemporaryDirectory;
using tilecrest_test::TestEnvironment;

TEST(AssetFiles, ReadsAWholeFileBelowTheRoot) {
    TestEnvironment environment;
    TemporaryDirectory root;
    std::filesystem::create_directories(root.path() / "json");
    // The length of 9 is given because the text holds a zero byte, where a plain C string would
    // end.
    const std::string bytes("{\"a\":1}\0\xff", 9);
    std::ofstream(root.path() / "json/level.json", std::ios::binary) << bytes;
    AssetFiles& assets = AssetFiles::instance();
    assets.setRoot(root.path());

    EXPECT_EQ(assets.fullPath("json/level.json"), root.path() / "json/level.json");
    EXPECT_TRUE(assets.exists("json/level.json"));
    // A folder is not an asset, even though the path is there.
    EXPECT_FALSE(assets.exists("json"));
    EXPECT_EQ(assets.readFile("json/level.json"), bytes);
    // Dots inside a name are fine as long as the path stays below the root.
    EXPECT_EQ(assets.readFile("json/./../json/level.json"), bytes);
}

// Files are read in one go by their size: an empty file and one far larger than any stream buffer
// come back byte for byte.
TEST(AssetFiles, ReadsEmptyAndLargeFilesWhole) {
    TestEnvironment environment;
    TemporaryDirectory root;
    std::string large(3 * 1024 * 1024 + 7, '\0');
    // The pattern repeats every 251 bytes, so a block read twice or put in the wrong place would
    // show.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 31 % 251);
    std::ofstream(root.path() / "empty.txt", std::ios::binary).flush();
    std::ofstream(root.path() / "large.bin", std::ios::binary) << large;
    AssetFiles& assets = AssetFiles::instance();
    assets.setRoot(root.path());

    EXPECT_EQ(assets.readFile("empty.txt"), std::string());
    const std::optional<std::string> read = assets.readFile("large.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), large.size());
    // Compared as a bool so that a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(*read == large);
}

TEST(AssetFiles, MissingAssetLogsOneLineNamingThePathAndGivesNothing) {
    TestEnvironment environment;
    LogCapture log;
    EXPECT_EQ(AssetFiles::instance().readFile("sound/none.wav"), std::nullopt);
    // Stops the test here if no line came, since the first one is read below.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string expectedPath = (TestEnvironment::sourceAssets() / "sound/none.wav").string();
    EXPECT_NE(log.lines()[0].find(expectedPath), std::string::npos) << log.lines()[0];
}

TEST(AssetFiles, RefusesNamesThatLeaveTheRoot) {
    TestEnvironment environment;
    LogCapture log;
    for (const char* name : {"../CMakeLists.txt", "fonts/../../CMakeLists.txt", "/etc/passwd", "", ".."}) {
        EXPECT_TRUE(AssetFiles::instance().fullPath(name).empty()) << name;
        EXPECT_FALSE(AssetFiles::instance().exists(name)) << name;
        EXPECT_EQ(AssetFiles::instance().readFile(name), std::nullopt) << name;
    }
    // Fifteen calls but five lines: with one line a name, two of the three questions stay quiet.
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST(AssetFiles, FindsThePackagedContent) {
    TestEnvironment environment;
    EXPECT_TRUE(AssetFiles::instance().exists("json/level_en.json"));
}

} // namespace
