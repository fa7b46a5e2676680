/*
 * Opens font faces on demand, keeps each one under its asset path and pixel size, and breaks text
 * into positioned lines. Layout works in two units: text is measured in pixels at the opened size,
 * then divided by the content scale factor to give points. It fetches the face, splits the text at
 * newlines, wraps each paragraph if the box has a width, and places the lines last, once the final
 * size is known. A face pointer stays valid until the cache is cleared.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

namespace {

// Fonts that could not be opened, so each is reported once rather than on every layout.
std::set<std::string>& reportedMissingFonts() {
    static std::set<std::string> reported;
    return reported;
}

// Bytes of the UTF-8 character that starts at `position` (1 for a stray continuation byte).
std::size_t characterLength(const std::string& text, std::size_t position) {
    // Only the lead byte is looked at: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. The minimum keeps
    // a sequence cut off at the end of the text from reaching past it. `position` must lie inside
    // the text.
    const unsigned char lead = static_cast<unsigned char>(text[position]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    return std::min(length, text.size() - position);
}

// Breaks one paragraph (no newlines) into lines no wider than `maxWidth` pixels: at spaces where
// possible, inside a word only when the word alone is wider than the box.
void wrapParagraph(const FontFace& font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    std::size_t position = 0;
    while (position < paragraph.size()) {
        // The next word with the spaces in front of it.
        const std::size_t wordStart = paragraph.find_first_not_of(' ', position);
        if (wordStart == std::string::npos)
            break; // trailing spaces would only push the line past the box
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos)
            wordEnd = paragraph.size();
        // Spaces count only when the word joins the current line; a word moved to a new line
        // leaves them behind.
        const std::string spaces = paragraph.substr(position, wordStart - position);
        const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        position = wordEnd;

        if (font.textWidth(line + spaces + word) <= maxWidth) {
            line += spaces + word;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        if (font.textWidth(word) <= maxWidth) {
            line = word;
            continue;
        }
        // A word wider than the box: cut it character by character.
        for (std::size_t i = 0; i < word.size();) {
            const std::size_t length = characterLength(word, i);
            const std::string character = word.substr(i, length);
            // The check for an empty line lets a character wider than the box stand alone instead
            // of pushing a blank line before it. What is left in `line` after the word may still
            // be joined by the next word.
            if (!line.empty() && font.textWidth(line + character) > maxWidth) {
                lines.push_back(line);
                line.clear();
            }
            line += character;
            i += length;
        }
    }
    // Pushed even when empty, so the blank paragraph in "a\n\nb" still takes up one line of
    // height.
    lines.push_back(line);
}

} // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    // The map member would be destroyed only after this body, so the faces are closed by hand
    // before the library is released.
    clear();
    FontFace::releaseLibrary();
}

int FontLibrary::pixelSizeFor(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize * Director::instance().contentScaleFactor())));
}

FontFace* FontLibrary::font(const std::string& fontPath, int pixelSize) {
    const auto key = std::make_pair(fontPath, pixelSize);
    if (const auto found = fonts_.find(key); found != fonts_.end())
        return found->second.get();

    const std::filesystem::path path = AssetFiles::instance().fullPath(fontPath);
    // This reason is reported when the path comes back empty, as FontFace::open is not called then
    // to give its own.
    std::string error = "not a valid asset name";
    std::unique_ptr<FontFace> opened = path.empty() ? nullptr : FontFace::open(path, pixelSize, error);
    if (!opened) {
        // `second` is true only for the first insertion, so other pixel sizes of the same font
        // stay silent too. The failure itself is not cached: the next call tries to open the font
        // again.
        if (reportedMissingFonts().insert(fontPath).second)
            Log::error("Cannot open font " + (path.empty() ? fontPath : path.string()) + ": " + error);
        return nullptr;
    }
    return fonts_.emplace(key, std::move(opened)).first->second.get();
}

void FontLibrary::clear() {
    fonts_.clear();
}

TextLayout FontLibrary::layout(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                               HorizontalAlignment hAlign, VerticalAlignment vAlign) {
    TextLayout result;
    // Set before the font lookup so that the early return still hands back the caller's box.
    result.size = box;
    const float scale = Director::instance().contentScaleFactor();
    const FontFace* opened = font(fontPath, pixelSizeFor(fontSize));
    if (!opened)
        return result;

    std::vector<std::string> lineTexts;
    const int maxWidth = static_cast<int>(std::lround(box.width * scale));
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (box.width > 0)
            wrapParagraph(*opened, paragraph, maxWidth, lineTexts);
        else
            lineTexts.push_back(paragraph);
        // Tested after the paragraph is handled, so text without a newline gives one paragraph and
        // a trailing newline gives a last, empty one.
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (text.empty())
        lineTexts.clear(); // nothing to show: no lines, no height

    result.lineHeight = static_cast<float>(opened->lineSkip()) / scale;
    float textWidth = 0.0f;
    for (const std::string& lineText : lineTexts) {
        TextLayout::Line line;
        line.text = lineText;
        line.width = static_cast<float>(opened->textWidth(lineText)) / scale;
        textWidth = std::max(textWidth, line.width);
        result.lines.push_back(std::move(line));
    }
    const float textHeight = result.lineHeight * static_cast<float>(result.lines.size());
    result.size = Size(box.width > 0 ? box.width : textWidth, box.height > 0 ? box.height : textHeight);

    // Text taller than its box starts above it unless aligned to the top: 30 points of text in a
    // 20 point box start at -5 when centred and at -10 when aligned to the bottom.
    float top = 0.0f;
    if (vAlign == VerticalAlignment::Center)
        top = (result.size.height - textHeight) * 0.5f;
    else if (vAlign == VerticalAlignment::Bottom)
        top = result.size.height - textHeight;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        TextLayout::Line& line = result.lines[i];
        if (hAlign == HorizontalAlignment::Center)
            line.x = (result.size.width - line.width) * 0.5f;
        else if (hAlign == HorizontalAlignment::Right)
            line.x = result.size.width - line.width;
        line.y = top + result.lineHeight * static_cast<float>(i);
    }
    return result;
}

} // namespace engine
