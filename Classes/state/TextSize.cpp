/*
 * Tries a label at the large size, measures the laid-out text and puts the usual size back if it
 * does not fit. The size is judged by measuring after the change, so the font size and text must
 * be set before enlarge() is called, as setText() does.
 */
#include "state/TextSize.h"

#include "state/Preferences.h"

#include "engine/scene/Label.h"

#include <algorithm>

namespace {

// The extent of the drawn text, which for a label with a box may be smaller or larger than the box.
engine::Size textExtent(const engine::Label& label) {
    const engine::TextLayout& layout = label.layout();
    float width = 0.0f;
    for (const engine::TextLayout::Line& line : layout.lines)
        width = std::max(width, line.width);
    return {width, layout.lineHeight * static_cast<float>(layout.lines.size())};
}

bool fits(engine::Size extent, engine::Size room) {
    // Half a point of tolerance: in a room 100 wide, 100.4 fits and 100.6 does not.
    const float slack = 0.5f;
    return (room.width <= 0.0f || extent.width <= room.width + slack) &&
           (room.height <= 0.0f || extent.height <= room.height + slack);
}

} // namespace

void TextSize::setText(engine::Label* label, const std::string& text, float usualSize, engine::Size room) {
    if (!label)
        return;
    // Back to the usual size first, or a label already grown would be multiplied by the scale
    // again.
    label->setFontSize(usualSize);
    label->setString(text);
    enlarge(label, room);
}

bool TextSize::enlarge(engine::Label* label, engine::Size room) {
    if (!label || !Preferences::largeText())
        return false;
    const float usual = label->fontSize();
    label->setFontSize(usual * Preferences::largeTextScale);
    const engine::Size extent = textExtent(*label);
    if (fits(extent, room) && fits(extent, label->box()))
        return true;
    label->setFontSize(usual);
    return false;
}
