#pragma once

#include "widgets/WidgetParts.h"

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/scene/DrawNode.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The wide text button: a capsule (a rectangle with semicircular ends) in one colour with a white
// caption and its soft shadow, optionally a small second line and a glossy overlay picture.
//
// Given a press handler it takes its own presses; without one the owner hit-tests its bounding box,
// reads `disabled` to decide whether a press counts, and calls touchBegan/touchEnded for the feedback
// (those two repaint even a disabled button). The anchor stays at the lower-left corner until the owner
// sets it.
class RoundRectButton : public engine::DrawNode {
public:
    // `size` in points, already converted for the screen; colours are RGBA floats.
    static RoundRectButton* create(engine::Size size, engine::Color4F colour, engine::Color4F pressedColour);

    // Adds the capsule in `fill` to what is drawn already.
    void drawButton(engine::Color4F fill);

    // Pressed colour, shrinking to 0.95; touchEnded: normal colour, back to 1.0.
    void touchBegan();
    void touchEnded();
    // The button takes its own presses from now on (call once): a press on it shows the pressed look,
    // sliding off the normal one, and a release on it calls `pressed`, which reads `disabled` where that
    // matters. A hidden button takes none.
    void setPressHandler(std::function<void()> pressed);
    // The same press, for an owner that adds conditions to it before it is taken.
    WidgetParts::Press pressWith(std::function<void()> pressed);
    // Half-transparent black with a faded caption; enable restores the normal look.
    void disable();
    void enable();

    // Note the order: text, size, font.
    void setAsTextButton(const std::string& text, int fontSize, const std::string& fontPath);
    // Lifts the caption and puts `subText` under it in small type ("(1 HINT)").
    void addSubText(const std::string& subText);
    // New caption text (the sub-text stays); nothing without a caption.
    void changeText(const std::string& text);
    // The frame "button_overlay.png", made for a 444 x 111 button, stretched over this one.
    void enableGlossy();

    engine::Size buttonSize() const { return buttonSize_; }
    engine::Label* captionLabel() const { return captionLabel_; }
    engine::Label* shadowLabel() const { return shadowLabel_; }
    engine::Sprite* overlay() const { return overlay_; }

    static constexpr engine::Color4F disabledColour{0.0f, 0.0f, 0.0f, 0.6f};

    bool disabled = false;

protected:
    RoundRectButton() = default;
    bool initOptions(engine::Size size, engine::Color4F colour, engine::Color4F pressedColour);

private:
    void repaint(engine::Color4F fill);

    engine::Size buttonSize_;
    engine::Color4F colour_;
    engine::Color4F pressedColour_;
    engine::Label* captionLabel_ = nullptr;
    engine::Label* shadowLabel_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
};
