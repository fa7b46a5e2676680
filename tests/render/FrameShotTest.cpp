/*
 * Draws a scene, saves the frame as a PNG, loads that file again and compares it pixel by pixel
 * with the frame read back directly.
 */
#include "FrameShot.h"
#include "RenderTest.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

using engine::Color4B;
using engine::ColorLayer;
using tilecrest_test::RenderTest;

using FrameShotTest = RenderTest;

// The file holds the frame as read back whole, row for row from the top: the 200 rows are read and
// written in bands (the last one short), turned over from GL's bottom-up order.
TEST_F(FrameShotTest, TheFileHoldsTheFrameTopRowFirst) {
    ColorLayer* bottom = ColorLayer::create(tilecrest_test::kRed, 200, 30);
    // Half-transparent, so that blended colours are compared too. The three layers differ in
    // height and place, so a file turned upside down would not match.
    ColorLayer* middle = ColorLayer::create(Color4B{0, 255, 0, 128}, 50, 120);
    middle->setPosition(70, 60);
    ColorLayer* top = ColorLayer::create(tilecrest_test::kBlue, 200, 9);
    top->setPosition(0, 191);
    scene_->addChild(bottom);
    scene_->addChild(middle);
    scene_->addChild(top);
    const engine::FramePixels frame = draw();

    const std::filesystem::path file = assets_.path() / "shot.png";
    std::string error;
    // Only the size is handed over, not the pixels, so nothing else may be drawn between draw()
    // and this call.
    ASSERT_TRUE(FrameShot::save(frame.width(), frame.height(), file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks the surface's format from the file; converting it makes the four-byte steps
    // below valid.
    SDL_Surface* saved = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->w, frame.width());
    ASSERT_EQ(saved->h, frame.height());
    EXPECT_EQ(at(frame, 100, 195), tilecrest_test::kBlue) << "the fixture itself is right side up";
    // Counted rather than checked one by one, so that a wrong picture gives one failure and not
    // thousands.
    int differing = 0;
    for (int y = 0; y < saved->h; ++y) {
        for (int x = 0; x < saved->w; ++x) {
            const auto* pixel = static_cast<const std::uint8_t*>(saved->pixels) + y * saved->pitch + x * 4;
            differing += frame.at(x, y) == Color4B{pixel[0], pixel[1], pixel[2], pixel[3]} ? 0 : 1;
        }
    }
    SDL_FreeSurface(saved);
    EXPECT_EQ(differing, 0);

    // The parent folders do not exist, so the save has to fail and give its reason.
    EXPECT_FALSE(
        FrameShot::save(frame.width(), frame.height(), assets_.path() / "no/such/folder/shot.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
