/*
 * Checks that sprites get their size from a whole picture or from a cached frame, and that they
 * draw through the renderer. Sizes are pixels divided by the Director's content scale factor, so
 * the factor is set before the sprite is created. The asset root, frame cache, autorelease pool
 * and scale factor are shared by the process, and the fixture sets them up and puts them back.
 */
#include "engine/scene/Sprite.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using engine::Sprite;
using tilecrest_test::LogCapture;
using tilecrest_test::TestEnvironment;

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        engine::AssetFiles::instance().setRoot(TestEnvironment::fixtures("engine"));
        engine::SpriteFrameCache::instance().clear();
    }
    // This body runs before environment_ is destroyed, so the sprites are released while the
    // environment still stands. The scale factor goes back to 1 so that later tests measure pixels
    // and points alike.
    ~SpriteTest() override {
        engine::AutoreleasePool::instance().drain();
        engine::SpriteFrameCache::instance().clear();
        engine::Director::instance().setContentScaleFactor(1.0f);
    }

    TestEnvironment environment_;
};

TEST_F(SpriteTest, FromAFileHasThePictureSizeInPoints) {
    Sprite* sprite = Sprite::create("picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(30, 20));
    EXPECT_EQ(sprite->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->frame().textureFile, "picture.png");
    // A picture loaded by file name becomes a frame that covers all of it.
    EXPECT_EQ(sprite->frame().rect, engine::Rect(0, 0, 30, 20));

    engine::Director::instance().setContentScaleFactor(2.0f);
    Sprite* sharp = Sprite::create("picture.png");
    ASSERT_NE(sharp, nullptr);
    // Two pixels make one point: 30 / 2 by 20 / 2. The picture is the same, so just the size on
    // stage changes.
    EXPECT_EQ(sharp->contentSize(), Size(15, 10));
}

TEST_F(SpriteTest, FromAFrameHasTheUntrimmedSizeInPoints) {
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("sheets/sheet.plist"));
    engine::Director::instance().setContentScaleFactor(2.0f);
    Sprite* sprite = Sprite::createWithFrame("trimmed_turned.png");
    ASSERT_NE(sprite, nullptr);
    // Comes from the untrimmed 14 x 30, halved. The trimmed 10 x 24 would give 5 x 12, and being
    // turned in the sheet does not swap the sides.
    EXPECT_EQ(sprite->contentSize(), Size(7, 15));
    EXPECT_EQ(sprite->frame().textureFile, "sheets/sheet.png");
    EXPECT_TRUE(sprite->frame().rotated);
}

TEST_F(SpriteTest, UnknownPictureOrFrameGivesNothingAndSaysWhich) {
    LogCapture log;
    EXPECT_EQ(Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_TRUE(log.contains("no_such_picture.png"));
    // This file exists but cannot be read as a picture. It ends in null just like a missing one,
    // so callers need a single check.
    EXPECT_EQ(Sprite::create("not_a_picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithFrame("no_such_frame.png"), nullptr);
    EXPECT_TRUE(log.contains("no_such_frame.png"));
    // The pool starts empty because the fixture drains it after each test. A sprite autoreleased
    // before its picture was found would be counted here.
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u) << "a failed create hands nothing out";
}

TEST_F(SpriteTest, DrawsThroughTheRenderer) {
    Sprite* sprite = Sprite::create("picture.png");
    ASSERT_NE(sprite, nullptr);
    tilecrest_test::RecordingRenderer renderer;
    // Called directly, without a scene or a visit, so the transform given is the one recorded.
    sprite->draw(renderer, engine::Transform::translation(3, 4));
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].kind, "sprite");
    EXPECT_EQ(renderer.calls[0].node, sprite);
    EXPECT_EQ(renderer.calls[0].transform.tx, 3.0f);
}

} // namespace
