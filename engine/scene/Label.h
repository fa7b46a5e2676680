#pragma once

#include "engine/core/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A line or block of text in a TrueType font. Without a box, the content size is the measured text;
// with a box (width and/or height > 0), the text is wrapped to the box width and the content size is
// the box. Measuring uses the font library alone (no GPU), so layout code can rely on real sizes.
// Text is rasterised at font size x content scale factor so it stays sharp on every screen. It is drawn
// in the text colour; the node's colour tints it and the node's opacity scales its alpha.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontPath, float fontSize,
                         Size box = Size(), HorizontalAlignment hAlign = HorizontalAlignment::Left,
                         VerticalAlignment vAlign = VerticalAlignment::Top);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontPath() const { return fontPath_; }
    float fontSize() const { return fontSize_; }
    // A size that is not positive is ignored.
    void setFontSize(float fontSize);
    void setTextColor(Color4B color);
    Color4B textColor() const { return textColor_; }
    void setBox(Size box);
    Size box() const { return box_; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment horizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment verticalAlignment() const { return vAlign_; }

    // The laid-out lines, in points, for the renderer. Recomputed when text or style changes.
    const TextLayout& layout() const { return layout_; }
    // Changes whenever text or style changes, so the renderer knows when to rasterise again.
    unsigned revision() const { return revision_; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    Label();
    bool initLabel(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                   HorizontalAlignment hAlign, VerticalAlignment vAlign);

private:
    void relayout();

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 12.0f;
    Color4B textColor_ = Color4B::white();
    Size box_;
    HorizontalAlignment hAlign_ = HorizontalAlignment::Left;
    VerticalAlignment vAlign_ = VerticalAlignment::Top;
    TextLayout layout_;
    unsigned revision_ = 0;
};

} // namespace engine
