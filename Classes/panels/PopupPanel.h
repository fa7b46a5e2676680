#pragma once

#include "panels/OverlayPanel.h"

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <functional>
#include <string>

class CircleButton;
class RoundRectButton;

// The frame of the game's pop-up panels (hint menu, store, resume panel): the scene behind darkens, a
// white-rimmed panel with round corners carrying the dialog picture springs open from the centre of the
// screen, and a round "X" sits in its top-right corner.
//
// An owner builds itself in this order: initFrame(), its widgets added to `panel`, finishFrame(). Its
// open() sets its contents and ends with openFrame(). Its widgets take their own presses while the panel
// is open (takeButtonPresses, takePanelPresses); the frame handles the close button, which yields to them
// where a finger reaches both, the sounds and the layer's listener, which swallows every other touch.
class PopupPanel : public OverlayPanel {
public:
    // Shrinks the panel away over 0.2 s, then hides it. From this moment on the panel ignores presses
    // (it still swallows touches until it is gone), so a choice cannot be made twice.
    void close();
    // Closes the panel, unless the platform is being waited for (the touch gate is shut), when Back
    // does nothing at all.
    bool onBackPressed() override;

protected:
    PopupPanel() = default;

    // Frame steps before the owner's widgets: the layer itself (transparent, the visible size), the dim
    // layer, the panel of `panelSize` (design points already converted) centred on the screen with its
    // white rim of round corners, the dialog picture and the close button. False when the layer cannot be set
    // up.
    bool initFrame(engine::Size panelSize);
    // The last step of building: the panel starts hidden, shrunk to nothing.
    void finishFrame();
    // The tail of the owner's open(): shows the panel, springs it open, starts taking touches and logs
    // `openEvent`.
    void openFrame(const std::string& openEvent);

    // A capsule button on `panel`, made in the frame's order (gloss under the caption), centred at
    // `position`. `costLine` adds a second line under the caption unless it is empty.
    RoundRectButton* addPanelButton(engine::Size size, engine::Color4F colour, engine::Color4F pressedColour,
                                    const std::string& caption, int fontSize, const std::string& costLine,
                                    engine::Vec2 position);
    // One of the three capsule buttons (400 x 100 design points) that the menu panels stack in their lower
    // half, centred across the panel; `row` 0 is the top one. Pressed, it shows `colour` at 0.9 alpha.
    RoundRectButton* addMenuButton(int row, engine::Color4F colour, const std::string& caption, int fontSize,
                                   const std::string& costLine);

    // `button` takes its presses while the panel is open and the button enabled; a release on it calls
    // `released`. A disabled button leaves the press to what lies under it (the close button, the layer).
    void takeButtonPresses(RoundRectButton* button, std::function<void()> released);
    // The analytics event that every close() logs.
    virtual std::string closeEvent() const = 0;

    CircleButton* closeButton_ = nullptr;

private:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
};
