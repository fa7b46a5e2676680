#pragma once

#include "engine/core/Size.h"

#include <string>
#include <vector>

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

// Text broken into lines and measured in points, as the font library lays it out.
struct TextLayout {
    struct Line {
        std::string text;
        float x = 0.0f;     // left edge of the line inside the label's content, points
        float y = 0.0f;     // top edge of the line inside the label's content (y down from the top)
        float width = 0.0f; // measured advance width, points
    };

    std::vector<Line> lines;
    float lineHeight = 0.0f; // points
    Size size;               // the label's content size: the box if one is set, else the text's extent
};

} // namespace engine
