#pragma once

#include "state/Palette.h"

#include "engine/core/Color.h"
#include "engine/scene/DrawNode.h"

#include <string>

// A round on/off switch: a solid circle in the on colour or in the off colour under the frame
// "circle_overlay.png", dressed with a tick/cross pair (setAsImage) or a caption (setAsText). The
// switch is instant and silent; the owner hit-tests it and calls toggle or setValue, and stores the
// value where it needs to. The anchor stays at the lower-left corner until the owner sets it.
class ToggleOnOff : public engine::DrawNode {
public:
    // `size` is the diameter in points, already converted for the screen.
    static ToggleOnOff* create(int size, bool value);

    // A tick on the on circle, a dark cross on the off circle.
    void setAsImage();
    // A white caption with a shadow, shown in both states.
    void setAsText(const std::string& text, int fontSize);
    // New colours for both circles (RGBA floats); the state stays.
    void setTheme(engine::Color4F onColour, engine::Color4F offColour);

    void setValue(bool value);
    bool getValue() const { return value_; }
    void toggle();

    engine::DrawNode* onCircle() const { return onCircle_; }
    engine::DrawNode* offCircle() const { return offCircle_; }

    static constexpr engine::Color4F defaultOnColour = Palette::fill(Palette::toggleGreen);
    static constexpr engine::Color4F defaultOffColour{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color3B crossTint = Palette::plum.rgb();

protected:
    ToggleOnOff() = default;
    bool initOptions(int size, bool value);

private:
    void drawFace(engine::DrawNode* circle, engine::Color4F colour) const;

    bool value_ = false;
    int size_ = 0;
    engine::Color4F onColour_ = defaultOnColour;
    engine::Color4F offColour_ = defaultOffColour;
    engine::DrawNode* onCircle_ = nullptr;
    engine::DrawNode* offCircle_ = nullptr;
};
