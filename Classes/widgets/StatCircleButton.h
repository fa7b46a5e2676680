#pragma once

#include "engine/core/Color.h"
#include "engine/scene/DrawNode.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// A round display of one statistic: a large value in the middle and a small title under it, on a solid
// circle under the frame "circle_overlay.png" ("LEVEL", "HINT" and "XP" on the home screen).
//
// Press feedback works as for CircleButton; the owner hit-tests it. Anchor in the middle, content size
// `size` x `size`. A value longer than the circle is not shrunk: it runs over the edge.
class StatCircleButton : public engine::DrawNode {
public:
    // `size` is the diameter in points; colours are RGBA floats. Nothing if the set-up fails.
    static StatCircleButton* create(int size, engine::Color4F colour, engine::Color4F pressedColour);

    void setTitle(const std::string& text);
    // Owners pass numbers already formatted.
    void setValue(const std::string& text);
    // Makes the overlay fully opaque (150 by default).
    void disableOpacity();

    void touchBegan();
    void touchEnded();

    // The parts, for tests.
    engine::DrawNode* normalCircle() const { return normalCircle_; }
    engine::DrawNode* pressedCircle() const { return pressedCircle_; }
    engine::Label* valueLabel() const { return valueLabel_; }
    engine::Label* titleLabel() const { return titleLabel_; }
    engine::Sprite* overlay() const { return overlay_; }

protected:
    StatCircleButton() = default;
    bool initOptions(int size, engine::Color4F colour, engine::Color4F pressedColour);

private:
    engine::DrawNode* normalCircle_ = nullptr;
    engine::DrawNode* pressedCircle_ = nullptr;
    engine::Label* valueLabel_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
};
