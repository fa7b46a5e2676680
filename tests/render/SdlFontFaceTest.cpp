#include "support/TestEnvironment.h"

#include "engine/render/FontFace.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::FontFace;

// What SDL_ttf measures and draws with a font opened on its own at one size: what a face must match.
struct Reference {
    int lineSkip = 0;
    int width = 0;
    int lineWidth = 0;
    int lineHeight = 0;
};

Reference measuredAlone(const std::filesystem::path& file, int pixelSize, const std::string& text) {
    Reference reference;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font)
        return reference;
    reference.lineSkip = TTF_FontLineSkip(font);
    int height = 0;
    TTF_SizeUTF8(font, text.c_str(), &reference.width, &height);
    if (SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        reference.lineWidth = line->w;
        reference.lineHeight = line->h;
        SDL_FreeSurface(line);
    }
    TTF_CloseFont(font);
    return reference;
}

// The faces of one file share one open font: however their uses interleave, each measures and draws
// at its own size, exactly as a font opened alone at that size.
TEST(SdlFontFace, FacesOfOneFileMeasureAndDrawAtTheirOwnSizes) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    const std::filesystem::path file =
        tilecrest_test::TestEnvironment::sourceAssets() / "fonts/GothamBook.ttf";
    const std::string text = "Tilecrest words";
    const Reference small = measuredAlone(file, 21, text);
    const Reference large = measuredAlone(file, 48, text);
    ASSERT_GT(small.width, 0);
    ASSERT_GT(large.width, small.width);

    std::string error;
    const std::unique_ptr<FontFace> smallFace = FontFace::open(file, 21, error);
    ASSERT_NE(smallFace, nullptr) << error;
    const std::unique_ptr<FontFace> largeFace = FontFace::open(file, 48, error);
    ASSERT_NE(largeFace, nullptr) << error;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& [face, reference] :
             {std::pair{smallFace.get(), small}, std::pair{largeFace.get(), large}}) {
            EXPECT_EQ(face->textWidth(text), reference.width);
            EXPECT_EQ(face->lineSkip(), reference.lineSkip);
            FontFace::LineBitmap line;
            ASSERT_TRUE(face->renderLine(text, line, error)) << error;
            EXPECT_EQ(line.width, reference.lineWidth);
            EXPECT_EQ(line.height, reference.lineHeight);
        }
    }

    // The file stays open for the face that is left, and a face opened again later still gets its size.
    const int largeWidth = largeFace->textWidth(text);
    const std::unique_ptr<FontFace> again = FontFace::open(file, 21, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->textWidth(text), small.width);
    EXPECT_EQ(largeFace->textWidth(text), largeWidth);
}

} // namespace
