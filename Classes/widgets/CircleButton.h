#pragma once

#include "widgets/WidgetParts.h"

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class DrawNode;
class Label;
} // namespace engine

// A round push button: a solid circle that changes colour while pressed, under the partly transparent
// frame "circle_overlay.png", with text added by setAsSingleText or setAsStoreText.
//
// Given a press handler it takes its own presses; without one the owner hit-tests its bounding box and
// calls touchBegan/touchEnded for the press feedback. The anchor is the middle, the content size `size`
// x `size`.
class CircleButton : public engine::Node {
public:
    // `size` is the diameter in points; colours are RGBA floats. Nothing if the set-up fails.
    static CircleButton* create(int size, engine::Color4F colour, engine::Color4F pressedColour);

    // Shows the pressed colour and grows to 1.1; touchEnded shows the normal colour and shrinks back.
    void touchBegan();
    void touchEnded();
    // The button takes its own presses from now on (call once): a press on it shows the pressed face,
    // sliding off the normal one, and a release on it calls `pressed`. A hidden button takes none.
    void setPressHandler(std::function<void()> pressed);
    // The same press, for an owner that adds conditions to it before it is taken.
    WidgetParts::Press pressWith(std::function<void()> pressed);

    // One centred line of text; the label, or null when the font cannot be read.
    engine::Label* setAsSingleText(const std::string& text, const std::string& fontPath, int fontSize,
                                   engine::Color4B colour);
    // The face of a hint pack in the store: "BUY", the number of hints, "HINTS", one per third.
    void setAsStoreText(const std::string& count);

    // The two faces, for tests.
    engine::DrawNode* normalCircle() const { return normalCircle_; }
    engine::DrawNode* pressedCircle() const { return pressedCircle_; }

protected:
    CircleButton() = default;
    bool initOptions(int size, engine::Color4F colour, engine::Color4F pressedColour);

private:
    engine::DrawNode* normalCircle_ = nullptr;
    engine::DrawNode* pressedCircle_ = nullptr;
};
