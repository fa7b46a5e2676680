#include "RenderTest.h"

#include "support/LogCapture.h"

#include "engine/director/Director.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace {

using engine::ClippingNode;
using engine::Color4B;
using engine::ColorLayer;
using engine::FramePixels;
using engine::Sprite;
using tilecrest_test::kBlack;
using tilecrest_test::kBlue;
using tilecrest_test::kGreen;
using tilecrest_test::kRed;
using tilecrest_test::near;
using tilecrest_test::RenderTest;

TEST_F(RenderTest, SpriteFromSheetIsTintedByItsColourAndOpacity) {
    Sprite* tinted = Sprite::createWithFrame("plain.png");
    ASSERT_NE(tinted, nullptr);
    tinted->setPosition(50, 50);
    tinted->setScale(2.0f);
    tinted->setColor({255, 128, 0});
    scene_->addChild(tinted);
    Sprite* faded = Sprite::createWithFrame("plain.png");
    faded->setPosition(150, 50);
    faded->setOpacity(128);
    scene_->addChild(faded);

    const FramePixels frame = draw();
    const Color4B orange{255, 128, 0, 255};
    EXPECT_EQ(at(frame, 50, 50), orange);
    EXPECT_EQ(at(frame, 35, 35), orange) << "32 x 32 points around its centre";
    EXPECT_EQ(at(frame, 64, 64), orange);
    EXPECT_EQ(at(frame, 33, 50), kBlack);
    EXPECT_EQ(at(frame, 50, 67), kBlack);
    EXPECT_TRUE(near(at(frame, 150, 50), {128, 128, 128, 255}, 2)) << "half-opaque white over black";
    EXPECT_EQ(gl().renderer().drawCallsLastFrame(), 1);
}

// Each case probes points given relative to the sprite's centre (at design (100, 100)).
TEST_F(RenderTest, SpriteFramesHonourRotationTrimAndFlip) {
    struct Probe {
        int dx, dy;
        Color4B expected;
    };
    struct Case {
        const char* frame;
        float scale;
        bool flipped;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"halves.png", 4.0f, false, {{-16, 0, kRed}, {16, 0, kBlue}, {0, 18, kBlack}}},
        {"halves.png", 4.0f, true, {{-16, 0, kBlue}, {16, 0, kRed}}},
        // Upright 8 x 16: 32 x 64 points, red on top.
        {"rotated.png",
         4.0f,
         false,
         {{0, 16, kRed}, {0, -16, kBlue}, {12, -8, kBlue}, {18, -8, kBlack}, {0, 34, kBlack}}},
        {"rotated.png", 4.0f, true, {{0, 16, kRed}, {0, -16, kBlue}}},
        // 64 x 64 points of source; the green 32 x 32 sits at [-8, 24] from the centre on both axes.
        {"trimmed.png",
         2.0f,
         false,
         {{8, 8, kGreen}, {-6, -6, kGreen}, {22, 22, kGreen}, {-12, 0, kBlack}, {26, 0, kBlack}}},
        // Flipped about the centre: the green now spans [-24, 8] across.
        {"trimmed.png", 2.0f, true, {{-20, 8, kGreen}, {12, 8, kBlack}}},
    };
    for (const Case& test : cases) {
        scene_->removeAllChildren();
        Sprite* sprite = Sprite::createWithFrame(test.frame);
        ASSERT_NE(sprite, nullptr) << test.frame;
        sprite->setPosition(100, 100);
        sprite->setScale(test.scale);
        sprite->setFlippedX(test.flipped);
        scene_->addChild(sprite);
        const FramePixels frame = draw();
        for (const Probe& probe : test.probes) {
            EXPECT_EQ(at(frame, 100 + probe.dx, 100 + probe.dy), probe.expected)
                << test.frame << (test.flipped ? " flipped" : "") << " at (" << probe.dx << ", " << probe.dy
                << ")";
        }
    }
}

// The stencil is the disc picture (radius 14 of 32, scaled 3 times: 42 points); the window is where
// its alpha passes the threshold. Pixels outside the window keep what was drawn before.
TEST_F(RenderTest, SpriteStencilClipsToItsAlphaShape) {
    for (const bool inverted : {false, true}) {
        scene_->removeAllChildren();
        ColorLayer* before = ColorLayer::create(kBlue, 200, 200);
        scene_->addChild(before);
        Sprite* stencil = Sprite::createWithFrame("disc.png");
        stencil->setScale(3.0f);
        ClippingNode* clipper = ClippingNode::create(stencil);
        clipper->setPosition(100, 100);
        clipper->setAlphaThreshold(0.5f);
        clipper->setInverted(inverted);
        ColorLayer* fill = ColorLayer::create(kRed, 200, 200);
        fill->setPosition(-100, -100);
        clipper->addChild(fill);
        scene_->addChild(clipper);

        const FramePixels frame = draw();
        const Color4B inside = inverted ? kBlue : kRed;
        const Color4B outside = inverted ? kRed : kBlue;
        const char* mode = inverted ? "inverted" : "normal";
        EXPECT_EQ(at(frame, 100, 100), inside) << mode;
        EXPECT_EQ(at(frame, 138, 100), inside) << mode << ", 38 points right";
        EXPECT_EQ(at(frame, 100, 62), inside) << mode << ", 38 points down";
        EXPECT_EQ(at(frame, 132, 132), outside) << mode << ", the stencil picture's transparent corner";
        EXPECT_EQ(at(frame, 146, 100), outside) << mode << ", past the disc inside the picture";
        EXPECT_EQ(at(frame, 10, 10), outside) << mode << ", outside the picture";
        // The mask is sampled in the shader: no stencil passes, one batch for the plain layer and one
        // for the clipped layer (too large to share the masked shader with the plain one).
        EXPECT_EQ(gl().renderer().drawCallsLastFrame(), 2) << mode;
    }
}

TEST_F(RenderTest, MaskClippingFollowsTheClippingNodesTransform) {
    Sprite* stencil = Sprite::createWithFrame("disc.png");
    ClippingNode* clipper = ClippingNode::create(stencil);
    clipper->setAlphaThreshold(0.5f);
    clipper->setPosition(60, 140);
    clipper->setScale(2.0f);
    ColorLayer* fill = ColorLayer::create(kRed, 100, 100);
    fill->setPosition(-50, -50);
    clipper->addChild(fill);
    scene_->addChild(clipper);

    const FramePixels frame = draw();
    EXPECT_EQ(at(frame, 60, 140), kRed);
    EXPECT_EQ(at(frame, 60 + 25, 140), kRed) << "radius 28 after scaling";
    EXPECT_EQ(at(frame, 60 + 31, 140), kBlack);
    EXPECT_EQ(at(frame, 100, 100), kBlack);
}

// Six pictures from six files: more textures than a batch has slots, so the batch is split once.
TEST_F(RenderTest, PicturesBeyondTheBatchsTextureSlotsStillDrawRight) {
    const Color4B colours[6] = {
        kRed, kGreen, kBlue, {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    for (int i = 0; i < 6; ++i) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, colours[i].r, colours[i].g, colours[i].b, colours[i].a));
        const std::string name = "picture" + std::to_string(i) + ".png";
        ASSERT_EQ(IMG_SavePNG(surface, (assets_.path() / name).string().c_str()), 0);
        SDL_FreeSurface(surface);
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(20.0f + 30.0f * static_cast<float>(i), 100.0f);
        sprite->setScale(2.0f);
        scene_->addChild(sprite);
    }
    const FramePixels frame = draw();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at(frame, 20 + 30 * i, 100), colours[i]) << "picture " << i;
    EXPECT_EQ(gl().renderer().drawCallsLastFrame(), 2);
}

// The art of a screen class left behind goes at the next frame; drawn again, it loads again.
TEST_F(RenderTest, ReleasedTexturesGoAtTheNextFrameAndLoadAgainWhenDrawn) {
    const auto picture = [this](const std::string& name, Color4B colour) {
        std::filesystem::create_directories((assets_.path() / name).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
        EXPECT_EQ(IMG_SavePNG(surface, (assets_.path() / name).string().c_str()), 0);
        SDL_FreeSurface(surface);
        Sprite* sprite = Sprite::create(name);
        sprite->setPosition(50, 50);
        sprite->setScale(4.0f);
        return sprite;
    };
    Sprite* old = picture("res/HD/old.png", kRed);
    Sprite* kept = picture("res/HDR/kept.png", kGreen);
    kept->setPosition(150, 150);
    scene_->addChild(old);
    scene_->addChild(kept);
    engine::GlRenderer& renderer = gl().renderer();
    const auto frame = [this, &renderer] {
        renderer.renderFrame(engine::Director::instance(),
                             [this, &renderer] { scene_->visit(renderer, engine::Transform::identity()); });
        return FramePixels::read(200, 200);
    };
    frame();
    ASSERT_TRUE(renderer.textures().holds("res/HD/old.png"));

    old->retain();
    scene_->removeChild(old);
    renderer.releaseTextures("res/HD/");
    EXPECT_TRUE(renderer.textures().holds("res/HD/old.png")) << "until the frame that no longer draws it";
    EXPECT_EQ(at(frame(), 150, 150), kGreen);
    EXPECT_FALSE(renderer.textures().holds("res/HD/old.png"));
    EXPECT_TRUE(renderer.textures().holds("res/HDR/kept.png")) << "another folder's textures stay";

    scene_->addChild(old);
    old->release();
    EXPECT_EQ(at(frame(), 50, 50), kRed);
}

// Two clipping windows whose stencils come from different textures: each clips by its own picture.
TEST_F(RenderTest, ClippingWindowsWithDifferentMaskTexturesEachClipRight) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    SDL_Rect leftHalf{0, 0, 8, 16};
    SDL_FillRect(surface, &leftHalf, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (assets_.path() / "left_half.png").string().c_str()), 0);
    SDL_FreeSurface(surface);

    const auto clipped = [this](Sprite* stencil, float x) {
        ASSERT_NE(stencil, nullptr);
        stencil->setScale(2.0f);
        ClippingNode* clipper = ClippingNode::create(stencil);
        clipper->setAlphaThreshold(0.5f);
        clipper->setPosition(x, 100);
        ColorLayer* fill = ColorLayer::create(kRed, 60, 60);
        fill->setPosition(-30, -30);
        clipper->addChild(fill);
        scene_->addChild(clipper);
    };
    clipped(Sprite::createWithFrame("disc.png"), 50);
    clipped(Sprite::create("left_half.png"), 150);

    const FramePixels frame = draw();
    EXPECT_EQ(at(frame, 50, 100), kRed);
    EXPECT_EQ(at(frame, 50 - 25, 100 + 25), kBlack) << "corner outside the disc of radius 28";
    EXPECT_EQ(at(frame, 150 - 8, 100), kRed) << "left half of the second window";
    EXPECT_EQ(at(frame, 150 + 8, 100), kBlack) << "right half of the second window";
    EXPECT_EQ(gl().renderer().drawCallsLastFrame(), 2) << "one batch per mask texture";
}

// A picture of `width` x `height` whose top half is opaque red and bottom half half-transparent blue.
void writeHalvedPicture(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_Rect bottom{0, height / 2, width, height - height / 2};
    SDL_FillRect(surface, &bottom, SDL_MapRGBA(surface->format, 0, 0, 255, 128));
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
    SDL_FreeSurface(surface);
}

// Loaded ahead a band at a time, a picture draws as one loaded at its first draw; so do the shader
// variants sent to the driver before any call needs them (several texture slots, a clipping mask).
TEST_F(RenderTest, PicturesAndShadersPreparedAheadDrawAsThoseMadeAtFirstNeed) {
    // Two bands of the preload's size, so the preload takes a call to decode and one for each band.
    const int width = 512;
    const int height = static_cast<int>(2 * engine::TextureCache::kPreloadBandBytes / (width * 4));
    writeHalvedPicture(assets_.path() / "halved.png", width, height);
    Sprite* halved = Sprite::create("halved.png");
    ASSERT_NE(halved, nullptr);
    halved->setScale(100.0f / static_cast<float>(width), 200.0f / static_cast<float>(height));
    halved->setPosition(50, 100);
    scene_->addChild(halved);
    ColorLayer* cover = ColorLayer::create(kGreen, 60, 60);
    ClippingNode* clipper = ClippingNode::create(Sprite::createWithFrame("disc.png"));
    clipper->setAlphaThreshold(0.5f);
    clipper->setPosition(150, 50);
    cover->setPosition(-30, -30);
    clipper->addChild(cover);
    scene_->addChild(clipper);
    for (const char* frame : {"plain.png", "halves.png", "trimmed.png"}) {
        Sprite* sprite = Sprite::createWithFrame(frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(150, 150);
        scene_->addChild(sprite);
    }

    engine::GlRenderer& renderer = gl().renderer();
    renderer.prepareShaders();
    int calls = 1;
    while (!renderer.preloadTexture("halved.png"))
        ++calls;
    EXPECT_EQ(calls, 3) << "decoded, then two bands";
    EXPECT_TRUE(renderer.preloadTexture("halved.png")) << "ready from then on";
    const FramePixels prepared = draw();
    EXPECT_EQ(at(prepared, 50, 150), kRed);
    EXPECT_TRUE(near(at(prepared, 50, 50), {0, 0, 128, 255})) << "half-transparent blue over black";
    EXPECT_EQ(at(prepared, 150, 50), kGreen) << "inside the disc";

    // At first need, and when a draw needs a picture whose preload is under way.
    renderer.textures().clear();
    const FramePixels atNeed = draw();
    renderer.textures().clear();
    EXPECT_FALSE(renderer.preloadTexture("halved.png"));
    const FramePixels midway = draw();
    for (int y = 0; y < 200; y += 5) {
        for (int x = 0; x < 200; x += 5) {
            ASSERT_EQ(at(prepared, x, y), at(atNeed, x, y)) << x << ", " << y;
            ASSERT_EQ(at(midway, x, y), at(atNeed, x, y)) << x << ", " << y;
        }
    }
    const engine::GlTexture* texture = renderer.textures().texture("halved.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isOpaque());
    EXPECT_TRUE(texture->isSolidOver(0.0f, 0.0f, 1.0f, 0.4f, 0.9f)) << "the opaque top";
    EXPECT_FALSE(texture->isSolidOver(0.0f, 0.6f, 1.0f, 1.0f, 0.9f)) << "the translucent bottom";
}

// A picture that cannot be read ends its preload at once, and is reported once.
TEST_F(RenderTest, APreloadOfAMissingPictureEndsAtOnceAndIsReportedOnce) {
    tilecrest_test::LogCapture log;
    engine::GlRenderer& renderer = gl().renderer();
    EXPECT_TRUE(renderer.preloadTexture("missing.png"));
    EXPECT_TRUE(renderer.preloadTexture("missing.png"));
    EXPECT_EQ(renderer.textures().texture("missing.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace

// A backdrop under an opaque picture that covers the whole frame is never seen, so it is not drawn; a
// picture that leaves any of it showing (translucent, faded, smaller than the frame, with transparent
// texels) keeps it. Either way the frame shows what the tree says.
TEST_F(RenderTest, BackdropUnderAFullFrameOpaquePictureIsDroppedOnlyWhenHidden) {
    const auto savePicture = [this](const std::string& name, Uint8 alpha) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, alpha));
        ASSERT_EQ(IMG_SavePNG(surface, (assets_.path() / name).string().c_str()), 0);
        SDL_FreeSurface(surface);
    };
    savePicture("opaque.png", 255);
    savePicture("translucent.png", 128);
    struct Case {
        const char* picture;
        float scale;
        std::uint8_t opacity;
        int hiddenVertices;
        Color4B centre;
    };
    const Case cases[] = {
        {"opaque.png", 20.0f, 255, 4, kBlue},
        {"opaque.png", 19.0f, 255, 0, kBlue}, // a 5-point rim of backdrop shows
        {"opaque.png", 20.0f, 128, 0, {127, 0, 128, 255}},
        {"translucent.png", 20.0f, 255, 0, {127, 0, 128, 255}},
    };
    for (const Case& test : cases) {
        scene_->removeAllChildren();
        scene_->addChild(ColorLayer::create(kRed, 200, 200));
        Sprite* picture = Sprite::create(test.picture);
        ASSERT_NE(picture, nullptr);
        picture->setPosition(100, 100);
        picture->setScale(test.scale);
        picture->setOpacity(test.opacity);
        scene_->addChild(picture);

        const FramePixels frame = draw();
        SCOPED_TRACE(std::string(test.picture) + " at scale " + std::to_string(test.scale));
        EXPECT_TRUE(near(at(frame, 100, 100), test.centre, 2)) << "centre";
        EXPECT_EQ(gl().renderer().hiddenVerticesLastFrame(), test.hiddenVertices) << "the backdrop's quad";
        if (test.scale < 20.0f) {
            EXPECT_EQ(at(frame, 2, 2), kRed) << "the rim the picture leaves";
        }
    }
}

// Translucent black over the whole frame darkens what lies beneath; the renderer may scale the queued
// colours instead of drawing it, which is only right while all of the frame is still queued and the
// clear colour cannot show. Whatever way it is drawn, the frame must show the same.
TEST_F(RenderTest, ADimLayerOverTheWholeFrameDarkensEverythingBeneath) {
    struct Case {
        const char* what;
        Color4B clear;
        bool clipFirst; // a stencil clip draws part of the frame before the dim layer comes
        Color4B underRed;
        Color4B beside;
    };
    const Case cases[] = {
        {"black clear", kBlack, false, {128, 0, 0, 255}, kBlack},
        {"blue clear", kBlue, false, {128, 0, 0, 255}, {0, 0, 128, 255}},
        {"after a clip", kBlack, true, {128, 0, 0, 255}, kBlack},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        scene_->removeAllChildren();
        if (test.clipFirst) {
            // A clip whose stencil is a colour layer uses the stencil buffer, which draws what came before.
            ClippingNode* clip = ClippingNode::create(ColorLayer::create(kGreen, 10, 10));
            clip->addChild(ColorLayer::create(kGreen, 10, 10));
            clip->setPosition(180, 180);
            scene_->addChild(clip);
        }
        scene_->addChild(ColorLayer::create(kRed, 100, 100));
        scene_->addChild(ColorLayer::create({0, 0, 0, 127}, 200, 200));
        const FramePixels frame = gl().draw(*scene_, test.clear);
        EXPECT_TRUE(near(at(frame, 50, 50), test.underRed, 2)) << "under the red layer";
        EXPECT_TRUE(near(at(frame, 150, 50), test.beside, 2)) << "beside it";
        if (test.clipFirst) {
            EXPECT_TRUE(near(at(frame, 185, 185), {0, 128, 0, 255}, 2)) << "the clipped green";
        }
    }
}
