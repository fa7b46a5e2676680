/*
 * Checks which art folder and content scale a frame height selects, and the sprite sheet path
 * built from the folder.
 */
#include "state/ResolutionClass.h"

#include <gtest/gtest.h>

namespace {

TEST(ResolutionClassTest, FrameHeightPicksTheArtWithStrictBounds) {
    struct Case {
        float frameHeight;
        const char* folder;
        float contentScaleFactor;
    };
    // The rows sit on both sides of each limit: 512 is still SD and 513 is HD, 1024 is still HD
    // and 1025 is HDR.
    const Case cases[] = {
        {320, "SD", 512.0f / 960.0f},    {512, "SD", 512.0f / 960.0f},   {513, "HD", 1024.0f / 960.0f},
        {960, "HD", 1024.0f / 960.0f},   {1024, "HD", 1024.0f / 960.0f}, {1025, "HDR", 2048.0f / 960.0f},
        {2560, "HDR", 2048.0f / 960.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        ResolutionClass resolution = ResolutionClass::forFrameHeight(c.frameHeight);
        EXPECT_EQ(resolution.folder, c.folder);
        EXPECT_FLOAT_EQ(resolution.contentScaleFactor, c.contentScaleFactor);
        EXPECT_EQ(resolution.spriteSheet(), std::string("res/") + c.folder + "/sprite.plist");
    }
}

} // namespace
