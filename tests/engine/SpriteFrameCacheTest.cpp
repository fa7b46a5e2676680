/*
 * Checks reading sprite sheets into the shared SpriteFrameCache and reading a picture's size
 * through ImageFile. Paths are relative to the root set on AssetFiles, so that has to be set
 * before a sheet or picture is read. Lookups return an optional that is empty for an unknown name,
 * and failures are counted through a LogCapture.
 */
#include "engine/render/SpriteFrameCache.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/ImageFile.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;
using tilecrest_test::LogCapture;
using tilecrest_test::TestEnvironment;

// The cache is a singleton, so it is emptied before and after each test. Frames from one sheet
// would otherwise answer lookups in the next test.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // environment_ is a member and so is built before this body runs. The root set here is
    // therefore the last word.
    SpriteFrameCacheTest() {
        engine::AssetFiles::instance().setRoot(TestEnvironment::fixtures("engine"));
        SpriteFrameCache::instance().clear();
    }
    ~SpriteFrameCacheTest() override { SpriteFrameCache::instance().clear(); }

    TestEnvironment environment_;
};

TEST_F(SpriteFrameCacheTest, ReadsEveryFrameOfASheet) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSheet("sheets/sheet.plist"));

    const std::optional<SpriteFrame> plain = cache.frame("plain.png");
    ASSERT_TRUE(plain);
    // The folder comes from the sheet's own path, so the texture is named from the asset root as
    // well.
    EXPECT_EQ(plain->textureFile, "sheets/sheet.png"); // beside the description
    EXPECT_EQ(plain->rect, Rect(0, 2, 32, 16));
    EXPECT_FALSE(plain->rotated);
    EXPECT_EQ(plain->offset, Vec2(0, 0));
    EXPECT_EQ(plain->sourceSize, Size(32, 16));

    const std::optional<SpriteFrame> turned = cache.frame("trimmed_turned.png");
    ASSERT_TRUE(turned);
    // The sheet holds a trimmed piece of 10 x 24, while sourceSize below keeps the 14 x 30 of the
    // whole picture. Layout must use the latter.
    EXPECT_EQ(turned->rect, Rect(40, 0, 10, 24));
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->offset, Vec2(-1.5f, 2));
    EXPECT_EQ(turned->sourceSize, Size(14, 30));

    EXPECT_FALSE(cache.frame("unknown.png"));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAreLoggedAndAddNothing) {
    const char* sheets[] = {"sheets/missing.plist", "sheets/cut_off.plist", "sheets/bad_frame.plist"};
    for (const char* sheet : sheets) {
        // Made anew in each round, so the count of one line belongs to this sheet alone.
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::instance().addSheet(sheet)) << sheet;
        ASSERT_EQ(log.lines().size(), 1u) << sheet;
        EXPECT_TRUE(log.contains(sheet)) << log.lines()[0];
    }
    // bad_frame.plist has a good frame before the broken one: the sheet is all or nothing.
    EXPECT_FALSE(SpriteFrameCache::instance().frame("good.png"));
}

TEST_F(SpriteFrameCacheTest, ReadsTheGamesOwnSheets) {
    // Replaces the fixture root set by the constructor. It must come before exists(), which looks
    // under the current root.
    engine::AssetFiles::instance().setRoot(TestEnvironment::sourceAssets());
    if (!engine::AssetFiles::instance().exists("res/HD/sprite.plist"))
        GTEST_SKIP() << "the sprite sheets are not in the asset folder";
    ASSERT_TRUE(SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
    const std::optional<SpriteFrame> back = SpriteFrameCache::instance().frame("back_icon.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->textureFile, "res/HD/sprite.png");
    // Checks that there is a size, not which one, so redrawn art does not break the test.
    EXPECT_GT(back->rect.size.width, 0);
}

TEST(ImageFile, ReadsThePixelSizeFromThePngHeader) {
    // This test does not use the fixture class, so it needs an environment and a root of its own.
    TestEnvironment environment;
    engine::AssetFiles::instance().setRoot(TestEnvironment::fixtures("engine"));
    EXPECT_EQ(engine::ImageFile::pixelSize("picture.png"), Size(30, 20));
    EXPECT_EQ(engine::ImageFile::pixelSize("sheets/sheet.png"), Size(64, 32));

    // A file that is no picture, a sheet description, a missing file and a path leading out of the
    // root are treated alike: no size and one log line.
    for (const char* bad : {"not_a_picture.png", "sheets/sheet.plist", "missing.png", "../escape.png"}) {
        LogCapture log;
        EXPECT_FALSE(engine::ImageFile::pixelSize(bad)) << bad;
        EXPECT_EQ(log.lines().size(), 1u) << bad;
    }
}

} // namespace
