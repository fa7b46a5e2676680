#pragma once

#include "engine/core/Size.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

// Large text: a label made at its usual size is grown here when the player asked for large text.
class TextSize {
public:
    // Grows `label` by Preferences::largeTextScale when large text is on, unless its text would then
    // be wider or taller than `room` (points in the label's space; a side of 0 is not checked) or, for
    // a label with a box, than the box. Returns whether it grew.
    static bool enlarge(engine::Label* label, engine::Size room = engine::Size());
    // For a label whose text changes: `text` at `usualSize`, then grown as enlarge() grows it.
    static void setText(engine::Label* label, const std::string& text, float usualSize,
                        engine::Size room = engine::Size());
};
