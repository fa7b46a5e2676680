#include "OffscreenGl.h"

#include "engine/render/FramePixels.h"
#include "engine/render/GlError.h"
#include "engine/render/GlTexture.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::LabelAtlas;
using engine::LabelRasterizer;

LabelRasterizer::Bitmap bitmap(int width, int height, std::uint8_t coverage = 200) {
    LabelRasterizer::Bitmap picture;
    picture.width = width;
    picture.height = height;
    picture.coverage.assign(static_cast<std::size_t>(width) * height, coverage);
    return picture;
}

// The alpha of every texel of `texture`, row 0 first (GLES 2 cannot read a texture back, so it is
// drawn 1:1 into the frame, unblended, and the frame is read).
std::vector<std::uint8_t> alphaOf(const engine::GlTexture& texture) {
    const char* vertexSource = "attribute vec2 a_position;\n"
                               "varying vec2 v_texCoord;\n"
                               "void main() {\n"
                               "    v_texCoord = a_position * 0.5 + 0.5;\n"
                               "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
                               "}\n";
    const char* fragmentSource = "precision mediump float;\n"
                                 "uniform sampler2D u_texture;\n"
                                 "varying vec2 v_texCoord;\n"
                                 "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";
    std::string error;
    const auto program = engine::ShaderProgram::build(vertexSource, fragmentSource, {"a_position"}, error);
    EXPECT_NE(program, nullptr) << error;
    if (!program)
        return {};
    const int width = texture.width();
    const int height = texture.height();
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glUniform1i(program->uniformLocation("u_texture"), 0);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    const engine::FramePixels frame = engine::FramePixels::read(width, height);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            alpha[static_cast<std::size_t>(row) * width + column] = frame.at(column, height - 1 - row).a;
    }
    return alpha;
}

// Pages of 64 x 64 texels, at most two: 30 x 30 pictures (32 with padding) fit four to a page.
TEST(LabelAtlas, FullAtlasReusesThePageDrawnFromLongestAgo) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    const int errorsBefore = engine::GlError::errorCount();
    LabelAtlas atlas(64, 2);
    int flushes = 0;
    const auto flush = [&flushes] { ++flushes; };
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(atlas.insert("picture " + std::to_string(i), bitmap(30, 30), 1 + i / 4, flush), nullptr);
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_EQ(atlas.entryCount(), 8u);
    EXPECT_EQ(flushes, 0);

    // The first page (pictures 0-3, last drawn in frame 1) goes; the second (frame 2) stays.
    ASSERT_NE(atlas.find("picture 5", 3), nullptr);
    const LabelAtlas::Entry* added = atlas.insert("picture 8", bitmap(30, 30), 3, flush);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(flushes, 1) << "pending draws are sent before the page is emptied";
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_EQ(atlas.find("picture 0", 3), nullptr);
    EXPECT_NE(atlas.find("picture 4", 3), nullptr);
    EXPECT_EQ(atlas.entryCount(), 5u);
    EXPECT_FLOAT_EQ(added->u1 - added->u0, 30.0f / 64.0f);

    // A picture larger than a page gets one of its own, in place of the oldest page.
    const LabelAtlas::Entry* large = atlas.insert("banner", bitmap(100, 20), 4, flush);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->texture->width(), 102);
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_EQ(engine::GlError::errorCount(), errorsBefore);
}

// A short first page (64 wide, 16 tall) is made taller when full, emptied, before a second page is made.
TEST(LabelAtlas, AFullShortPageGrowsTallerBeforeAnotherPageIsMade) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    const int errorsBefore = engine::GlError::errorCount();
    LabelAtlas atlas(64, 2, 16);
    int flushes = 0;
    const auto flush = [&flushes] { ++flushes; };
    // 30 x 10 pictures take 32 x 12 with padding: two side by side on one shelf of the short page.
    ASSERT_NE(atlas.insert("a", bitmap(30, 10), 1, flush), nullptr);
    const LabelAtlas::Entry* b = atlas.insert("b", bitmap(30, 10), 1, flush);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->texture->height(), 16);
    EXPECT_FLOAT_EQ(b->v1 - b->v0, 10.0f / 16.0f);

    const LabelAtlas::Entry* c = atlas.insert("c", bitmap(30, 10), 1, flush);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(flushes, 1) << "pending draws are sent before the page's texture is replaced";
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_EQ(c->texture->height(), 32);
    EXPECT_FLOAT_EQ(c->v1 - c->v0, 10.0f / 32.0f) << "coordinates are of the taller page";
    EXPECT_EQ(atlas.find("a", 1), nullptr) << "the short page's pictures went with its texture";
    const LabelAtlas::Entry* a = atlas.insert("a", bitmap(30, 10), 1, flush);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(flushes, 1) << "drawn again, a picture finds room on the taller page";
    EXPECT_NE(a->u0, atlas.find("c", 1)->u0) << "beside the picture placed at the growth, not over it";

    // A picture taller than twice the page grows it at once to what it needs.
    const LabelAtlas::Entry* tall = atlas.insert("tall", bitmap(30, 40), 2, flush);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->texture->height(), 64);
    EXPECT_EQ(flushes, 2);
    // At the page size it grows no more: the next picture that finds no room gets a page of its own.
    ASSERT_NE(atlas.insert("wide", bitmap(60, 30), 2, flush), nullptr);
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_NE(atlas.find("tall", 2), nullptr);
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(engine::GlError::errorCount(), errorsBefore);
}

TEST(LabelAtlas, APictureOnAReusedPageIsFramedByEmptyTexels) {
    // The page keeps its texture when it is emptied, and a new page is not cleared: the texels that
    // filtering samples around a new picture must be written with it, not left from the old ones.
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    const int errorsBefore = engine::GlError::errorCount();
    LabelAtlas atlas(64, 1);
    ASSERT_NE(atlas.insert("old", bitmap(62, 62, 255), 1, [] {}), nullptr);
    const LabelAtlas::Entry* added = atlas.insert("new", bitmap(10, 6, 90), 2, [] {});
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(atlas.find("old", 2), nullptr);

    const std::vector<std::uint8_t> alpha = alphaOf(*added->texture);
    ASSERT_EQ(alpha.size(), 64u * 64u);
    const int left = static_cast<int>(added->u0 * 64.0f + 0.5f);
    const int top = static_cast<int>(added->v0 * 64.0f + 0.5f);
    for (int row = top - 1; row <= top + 6; ++row) {
        for (int column = left - 1; column <= left + 10; ++column) {
            const bool inside = row >= top && row < top + 6 && column >= left && column < left + 10;
            EXPECT_NEAR(alpha[static_cast<std::size_t>(row) * 64 + column], inside ? 90 : 0, 1)
                << "texel " << column << ", " << row;
        }
    }
    EXPECT_EQ(engine::GlError::errorCount(), errorsBefore);
}

} // namespace
