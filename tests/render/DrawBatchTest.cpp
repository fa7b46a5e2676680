/*
 * Draws coloured squares through a batch and reads the pixels back, to check how it groups,
 * orders, blends and drops quads. SetUp opens a frame and prepares the batch, addSquare queues
 * quads, and finish draws them, reads the frame and ends it. Each test queues everything before
 * its one call of finish, and reads the counts of calls and dropped vertices after it.
 */
#include "OffscreenGl.h"
#include "RenderTest.h"

#include "engine/render/DrawBatch.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlTexture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using engine::Color4B;
using engine::DrawBatch;
using engine::GlTexture;
using engine::RenderVertex;
using tilecrest_test::kBlack;
using tilecrest_test::kGreen;
using tilecrest_test::kRed;

// Pieces drawn straight into a 200 x 200 frame, one pixel per point, with pixel counts large enough
// that sharing a call across two textures would cost more than a call of its own.
class DrawBatchTest : public ::testing::Test {
protected:
    // Given for every square whatever its real size: a 40 x 40 one covers 1600 pixels but is
    // announced as 100000.
    static constexpr float kLargePiece = 100000.0f;

    void SetUp() override {
        ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
        std::string error;
        ASSERT_TRUE(batch_.initialize(error)) << error;
        // One texel each, so a square has one flat colour whatever its texture coordinates.
        red_ = std::make_unique<GlTexture>(1, 1, GlTexture::Format::Rgba, kRedTexel);
        green_ = std::make_unique<GlTexture>(1, 1, GlTexture::Format::Rgba, kGreenTexel);
        renderer().beginFrame(engine::Size(200, 200), 1.0f, engine::Vec2());
        // Maps 0..200 to clip space -1..1 on both axes: x = 50 gives 50 * 0.01 - 1 = -0.5.
        batch_.setProjection(2.0f / 200.0f, 2.0f / 200.0f, -1.0f, -1.0f);
    }

    static engine::GlRenderer& renderer() { return tilecrest_test::OffscreenGl::instance().renderer(); }

    // A quad over [x, x + side] x [y, y + side] showing all of `texture`, tinted by `tint`
    // (premultiplied).
    void addSquare(const GlTexture& texture, float x, float y, float side, bool opaque,
                   Color4B tint = {255, 255, 255, 255}) {
        const std::array<std::array<float, 4>, 4> corners{
            {{x, y, 0, 1}, {x + side, y, 1, 1}, {x, y + side, 0, 0}, {x + side, y + side, 1, 0}}};
        RenderVertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i].x = corners[i][0];
            vertices[i].y = corners[i][1];
            vertices[i].u = corners[i][2];
            vertices[i].v = corners[i][3];
            vertices[i].r = tint.r;
            vertices[i].g = tint.g;
            vertices[i].b = tint.b;
            vertices[i].a = tint.a;
            vertices[i].textureSlot = 0.0f;
        }
        DrawBatch::Piece piece;
        piece.texture = &texture;
        piece.pixels = kLargePiece;
        piece.opaque = opaque;
        batch_.addQuad(piece, vertices);
    }

    // The pixels are read after the flush has drawn what was queued and before endFrame closes the
    // frame. To be called once a test, as SetUp begins only one frame.
    engine::FramePixels finish() {
        batch_.flush();
        engine::FramePixels frame = engine::FramePixels::read(200, 200);
        renderer().endFrame();
        return frame;
    }

    // Turns a height counted from the bottom into a row counted from the top: y = 20 is row 179.
    static Color4B at(const engine::FramePixels& frame, int x, int y) { return frame.at(x, 199 - y); }

    static constexpr std::uint8_t kRedTexel[4] = {255, 0, 0, 255};
    static constexpr std::uint8_t kGreenTexel[4] = {0, 255, 0, 255};
    // Made once the GL context is.
    std::unique_ptr<GlTexture> red_;
    std::unique_ptr<GlTexture> green_;
    DrawBatch batch_;
};

// The texture changes with every square queued, but none overlap, so gathering the reds in one
// call and the greens in another leaves the picture the same.
TEST_F(DrawBatchTest, PiecesApartAreGatheredByTexture) {
    addSquare(*red_, 0, 0, 40, true);
    addSquare(*green_, 50, 0, 40, true);
    addSquare(*red_, 100, 0, 40, true);
    addSquare(*green_, 150, 0, 40, true);
    const engine::FramePixels frame = finish();
    EXPECT_EQ(batch_.drawCalls(), 2) << "two textures, two calls";
    EXPECT_EQ(at(frame, 20, 20), kRed);
    EXPECT_EQ(at(frame, 70, 20), kGreen);
    EXPECT_EQ(at(frame, 120, 20), kRed);
    EXPECT_EQ(at(frame, 170, 20), kGreen);
    EXPECT_EQ(at(frame, 45, 20), kBlack) << "between the pieces";
}

TEST_F(DrawBatchTest, OverlappingPiecesKeepTheirOrder) {
    // Red, green, red in one place, and a green piece apart from them: the last red must stay on top.
    addSquare(*red_, 0, 0, 100, true);
    // The point 10, 10 lies in the first square alone, 30, 30 in two and 60, 60 in all three. With
    // both reds in one call, either 30, 30 would turn red or 60, 60 green.
    addSquare(*green_, 20, 20, 100, true);
    addSquare(*red_, 40, 40, 100, true);
    addSquare(*green_, 150, 150, 40, true);
    const engine::FramePixels frame = finish();
    EXPECT_EQ(at(frame, 10, 10), kRed) << "only the first piece";
    EXPECT_EQ(at(frame, 30, 30), kGreen) << "the second over the first";
    EXPECT_EQ(at(frame, 60, 60), kRed) << "the third over both";
    EXPECT_EQ(at(frame, 170, 170), kGreen);
    EXPECT_EQ(batch_.drawCalls(), 3) << "the apart piece joins the green call";
}

TEST_F(DrawBatchTest, APieceDrawnAfterAnOpaqueCallIsBlendedAgain) {
    addSquare(*red_, 0, 0, 100, true);
    // Half-transparent green, premultiplied, over the opaque red.
    addSquare(*green_, 50, 50, 100, false, {128, 128, 128, 128});
    // The tint leaves green at 128 with alpha 128, and the red beneath keeps 255 * (1 - 128 / 255)
    // = 127. At 125, 125 only the black clear colour lies beneath, so nothing is added to the
    // green.
    const engine::FramePixels frame = finish();
    EXPECT_TRUE(tilecrest_test::near(at(frame, 75, 75), {127, 128, 0, 255}, 2)) << "blended over the red";
    EXPECT_TRUE(tilecrest_test::near(at(frame, 125, 125), {0, 128, 0, 255}, 2)) << "blended over the clear";
}

TEST_F(DrawBatchTest, OnlyWhatLiesWhollyUnderACoverIsDropped) {
    addSquare(*red_, 10, 10, 30, true);    // wholly under the cover
    addSquare(*red_, 90, 90, 30, true);    // reaches out of it
    addSquare(*green_, 100, 10, 30, true); // beside it
    batch_.dropCoveredBy(engine::Rect(0, 0, 100, 100));
    // Queued after the drop, because its own quad also lies wholly within that rectangle.
    addSquare(*green_, 0, 0, 100, true);
    const engine::FramePixels frame = finish();
    // The cover hides the first square at 20, 20 whether or not it was dropped, so only this count
    // shows the drop.
    EXPECT_EQ(batch_.droppedVertices(), 4) << "one quad";
    EXPECT_EQ(at(frame, 20, 20), kGreen);
    EXPECT_EQ(at(frame, 110, 110), kRed) << "the part outside the cover";
    EXPECT_EQ(at(frame, 115, 20), kGreen);
}

} // namespace
