/*
 * Checks how text is measured, broken into lines and aligned, partly by asking FontLibrary for a
 * layout directly and partly through Label, whose layout, content size and revision must follow
 * its setters. The expected numbers are mostly built from the line height and line widths that the
 * layout itself reports, so the tests pin down relations rather than exact glyph sizes. The font
 * library, the director's content scale and the autorelease pool are shared by the whole process,
 * so the fixture resets them when a test ends.
 */
#include "engine/scene/Label.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/FontLibrary.h"
#include "support/LogCapture.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using engine::FontLibrary;
using engine::HorizontalAlignment;
using engine::Label;
using engine::Size;
using engine::TextLayout;
using engine::VerticalAlignment;
using tilecrest_test::LogCapture;
using tilecrest_test::TestEnvironment;

constexpr const char* font = "fonts/GothamBook.ttf";

class LabelTest : public ::testing::Test {
protected:
    // The body runs before environment_ is destroyed, so the pool is drained and the fonts are
    // dropped while the environment still exists. Resetting the scale here also covers a test that
    // stops early on a failed ASSERT.
    ~LabelTest() override {
        engine::AutoreleasePool::instance().drain();
        setContentScale(1.0f);
    }
    static void setContentScale(float factor) {
        // The pixel size of a face depends on the scale factor, so the library is emptied first
        // and text measured afterwards uses faces obtained under the new factor.
        FontLibrary::instance().clear();
        engine::Director::instance().setContentScaleFactor(factor);
    }
    // With the default empty box the resulting size follows the text. A box with a width but a
    // height of 0 wraps the text and lets the height grow with the lines.
    static TextLayout layout(const std::string& text, Size box = Size(),
                             HorizontalAlignment h = HorizontalAlignment::Left,
                             VerticalAlignment v = VerticalAlignment::Top) {
        return FontLibrary::instance().layout(text, font, 30, box, h, v);
    }

    TestEnvironment environment_;
};

TEST_F(LabelTest, MeasuresOneLineWithTheFontsLineHeight) {
    Label* label = Label::create("HELLO", font, 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_EQ(label->layout().lines.size(), 1u);
    const float lineHeight = label->layout().lineHeight;
    // The line skip is compared with a length in points without conversion, which relies on the
    // content scale being 1 here.
    EXPECT_EQ(lineHeight, static_cast<float>(FontLibrary::instance().font(font, 30)->lineSkip()));
    EXPECT_GT(lineHeight, 30.0f * 0.9f);
    EXPECT_EQ(label->contentSize().height, lineHeight);
    EXPECT_GT(label->contentSize().width, 30.0f * 2);

    const float oneWord = label->contentSize().width;
    label->setString("HELLO HELLO");
    // Two words and the space between them must take more than twice the width of one word.
    EXPECT_GT(label->contentSize().width, 2 * oneWord);
    EXPECT_EQ(label->contentSize().height, lineHeight);
}

TEST_F(LabelTest, SizesInPointsDoNotDependOnTheContentScale) {
    const Size atOne = layout("Sharp text").size;
    setContentScale(2.0f);
    EXPECT_EQ(FontLibrary::pixelSizeFor(30), 60);
    const Size atTwo = layout("Sharp text").size;
    // Glyph metrics round to whole pixels, so allow a point or two.
    EXPECT_NEAR(atTwo.width, atOne.width, 2.0f);
    EXPECT_NEAR(atTwo.height, atOne.height, 2.0f);
}

// The faces of one file share its open font: a width measured again after another size was used (and
// whatever it kept of its own glyphs dropped) is the face's own, not the other size's.
TEST_F(LabelTest, FacesOfOneFileMeasureAtTheirOwnSizesInAnyOrder) {
    engine::FontFace* small = FontLibrary::instance().font(font, 20);
    engine::FontFace* large = FontLibrary::instance().font(font, 40);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    const int smallFirst = small->textWidth("Level #156");
    const int largeFirst = large->textWidth("Level #156");
    // Doubling the size should roughly double the width; asking for more than one and a half times
    // leaves room for rounding and hinting.
    EXPECT_GT(largeFirst, smallFirst * 3 / 2);
    // The calls alternate, so each face is measured right after the other one was used.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(small->textWidth("Level #156"), smallFirst);
        EXPECT_EQ(large->textWidth("Level #156"), largeFirst);
    }
    // The letter A is not in the earlier string, so the small face has to measure a new glyph
    // after the large one was used.
    EXPECT_GT(small->textWidth("Level #156 A"), smallFirst);
}

TEST_F(LabelTest, ExplicitNewlinesAlwaysBreak) {
    const TextLayout twoLines = layout("TOP\nBOTTOM");
    ASSERT_EQ(twoLines.lines.size(), 2u);
    EXPECT_EQ(twoLines.lines[0].text, "TOP");
    EXPECT_EQ(twoLines.lines[1].text, "BOTTOM");
    EXPECT_EQ(twoLines.lines[1].y, twoLines.lineHeight);
    EXPECT_EQ(twoLines.size.height, 2 * twoLines.lineHeight);
    EXPECT_EQ(layout("A\n\nB").lines.size(), 3u); // an empty line keeps its height
    // Text with no characters has no line at all, unlike the empty line between two newlines
    // above.
    EXPECT_TRUE(layout("").lines.empty());
    EXPECT_EQ(layout("").size, Size());
}

TEST_F(LabelTest, WrapsAtWordsToTheBoxWidth) {
    const std::string text = "There might be several words hidden in the grid";
    const TextLayout wrapped = layout(text, Size(200, 0));
    ASSERT_GT(wrapped.lines.size(), 2u);
    std::string joined;
    for (const TextLayout::Line& line : wrapped.lines) {
        EXPECT_LE(line.width, 200.0f) << line.text;
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        // The space at a break belongs to neither line, so joining with single spaces must give
        // back the original text, with no word lost or cut.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, text);
    // The width is that of the box, not of the widest line.
    EXPECT_EQ(wrapped.size, Size(200, wrapped.lineHeight * static_cast<float>(wrapped.lines.size())));

    // A word wider than the box is cut so nothing spills out.
    const TextLayout cut = layout("ABCDEFGHIJKLMNOP", Size(60, 0));
    ASSERT_GT(cut.lines.size(), 1u);
    for (const TextLayout::Line& line : cut.lines)
        EXPECT_LE(line.width, 60.0f) << line.text;
}

TEST_F(LabelTest, AlignsLinesInTheBox) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float xFraction; // of the free width left of the line
        float yFraction; // of the free height above the text
    };
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Center, 0.5f, 0.5f},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1.0f, 1.0f},
    };
    const Size box(400, 300);
    for (const Case& c : cases) {
        const TextLayout text = layout("WIDE LINE\nI", box, c.h, c.v);
        ASSERT_EQ(text.lines.size(), 2u);
        EXPECT_EQ(text.size, box);
        // With a line height of 36, for example, 300 - 72 leaves 228 free, so centred lines start
        // at y 114 and 150.
        const float freeHeight = box.height - 2 * text.lineHeight;
        for (std::size_t i = 0; i < 2; ++i) {
            const TextLayout::Line& line = text.lines[i];
            // The free width is taken per line, so the short second line is shifted further than
            // the first when centred or right-aligned.
            EXPECT_FLOAT_EQ(line.x, (box.width - line.width) * c.xFraction) << line.text;
            EXPECT_FLOAT_EQ(line.y, freeHeight * c.yFraction + text.lineHeight * static_cast<float>(i));
        }
    }
}

TEST_F(LabelTest, ChangesBumpTheRevisionAndRelayout) {
    Label* label = Label::create("ONE", font, 30);
    ASSERT_NE(label, nullptr);
    unsigned revision = label->revision();
    label->setString("ONE");
    EXPECT_EQ(label->revision(), revision) << "same text, nothing to redo";

    label->setString("ONE TWO THREE");
    EXPECT_GT(label->revision(), revision);
    revision = label->revision();
    // A colour leaves the layout as it is but still has to raise the revision, because the drawn
    // text changes.
    label->setTextColor({255, 0, 0, 255});
    EXPECT_GT(label->revision(), revision);
    revision = label->revision();

    label->setBox(Size(100, 400));
    EXPECT_GT(label->revision(), revision);
    EXPECT_EQ(label->contentSize(), Size(100, 400));
    EXPECT_GT(label->layout().lines.size(), 1u);
    label->setVerticalAlignment(VerticalAlignment::Bottom);
    const TextLayout::Line& last = label->layout().lines.back();
    // The bottom edge of the last line meets the bottom of the box: a line height of 36 would put
    // its y at 364.
    EXPECT_FLOAT_EQ(last.y + label->layout().lineHeight, 400.0f);
}

TEST_F(LabelTest, MissingFontGivesNothingAndNamesTheFont) {
    LogCapture log;
    const std::string missing = "fonts/NoSuchFont.ttf";
    EXPECT_EQ(Label::create("TEXT", missing, 30), nullptr);
    EXPECT_TRUE(log.contains(missing));
    // Counted after the first failure, so the second request for the same font, made directly to
    // the library, must add no line.
    const std::size_t linesLogged = log.lines().size();
    const TextLayout nothing = FontLibrary::instance().layout(
        "TEXT", missing, 30, Size(), HorizontalAlignment::Left, VerticalAlignment::Top);
    EXPECT_TRUE(nothing.lines.empty());
    EXPECT_EQ(log.lines().size(), linesLogged) << "a missing font is reported once";
    // The font exists here; the size of 0 alone makes the creation fail.
    EXPECT_EQ(Label::create("TEXT", font, 0), nullptr);
}

TEST_F(LabelTest, DrawsThroughTheRenderer) {
    Label* label = Label::create("DRAW", font, 30);
    ASSERT_NE(label, nullptr);
    tilecrest_test::RecordingRenderer renderer;
    label->draw(renderer, engine::Transform::translation(5, 6));
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].kind, "label");
    EXPECT_EQ(renderer.calls[0].node, label);
    // The x shift arrives unchanged, so draw adds no offset of its own for the centred anchor
    // point.
    EXPECT_EQ(renderer.calls[0].transform.tx, 5.0f);
}

} // namespace
