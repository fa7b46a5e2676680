/*
 * Turns text and style into measured lines that the renderer can draw. Setters that affect
 * measuring end in relayout(), which renews the layout, content size and revision together, so the
 * three stay in step. Text colour moves no line and therefore raises the revision alone.
 */
#include "engine/scene/Label.h"

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::create(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                     HorizontalAlignment hAlign, VerticalAlignment vAlign) {
    return initOrRelease(new Label(), &Label::initLabel, text, fontPath, fontSize, box, hAlign, vAlign);
}

bool Label::initLabel(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                      HorizontalAlignment hAlign, VerticalAlignment vAlign) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(fontSize > 0)) {
        Log::error("Label: font size must be positive");
        return false;
    }
    // A label without its font would measure as nothing and throw the layout around it off.
    if (!FontLibrary::instance().font(fontPath, FontLibrary::pixelSizeFor(fontSize))) {
        Log::error("Label: cannot use font " + fontPath);
        return false;
    }
    text_ = text;
    fontPath_ = fontPath;
    fontSize_ = fontSize;
    box_ = box;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    // Comes last because it reads all the fields stored above.
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Unchanged text returns early, sparing a new layout and rasterising when a caller sets it
    // every frame.
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void Label::setFontSize(float fontSize) {
    if (!(fontSize > 0) || fontSize == fontSize_)
        return;
    fontSize_ = fontSize;
    relayout();
}

void Label::setTextColor(Color4B color) {
    if (color == textColor_)
        return;
    textColor_ = color;
    ++revision_;
    noteChange();
}

void Label::setBox(Size box) {
    if (box == box_)
        return;
    box_ = box;
    relayout();
}

void Label::setHorizontalAlignment(HorizontalAlignment alignment) {
    if (alignment == hAlign_)
        return;
    hAlign_ = alignment;
    relayout();
}

void Label::setVerticalAlignment(VerticalAlignment alignment) {
    if (alignment == vAlign_)
        return;
    vAlign_ = alignment;
    relayout();
}

void Label::relayout() {
    layout_ = FontLibrary::instance().layout(text_, fontPath_, fontSize_, box_, hAlign_, vAlign_);
    // This notes a change only if the size differs. Inside a fixed box new text can leave the size
    // as it was, hence the separate noteChange() below.
    setContentSize(layout_.size);
    ++revision_;
    noteChange();
}

void Label::draw(Renderer& renderer, const Transform& worldTransform) {
    renderer.drawLabel(*this, worldTransform);
}

} // namespace engine
