#pragma once

#include "scenes/TouchLayer.h"

#include <string>

namespace engine {
class TimedAction;
}

// A panel over the scene, which a dim layer darkens behind it: the pop-up panels and the settings
// slider. The owner builds `dimLayer` and `panel` and says how the panel comes in and goes away; this
// class runs the rest of opening and closing the same way for all of them. While open it hears every
// touch before the scene does and swallows it.
class OverlayPanel : public TouchLayer {
public:
    // Open and not closing: presses count.
    bool isOpen() const { return takesTouches() && !closing; }

protected:
    OverlayPanel() = default;

    // Shows the layer, runs `panelOpening` on the panel, fades the dim layer in, starts taking touches
    // and logs `openEvent`. A close still under way is cut short.
    void openPanel(engine::TimedAction* panelOpening, const std::string& openEvent);
    // Unless closed or closing already: runs `panelClosing` on the panel and fades the dim layer out over
    // 0.2 s, then hides the layer. From this moment on presses are ignored (touches are still swallowed
    // until it is hidden), so a choice cannot be made twice.
    void closePanel(engine::TimedAction* panelClosing, const std::string& closeEvent);
    bool isClosing() const { return closing; }

    engine::ColorLayer* dimLayer = nullptr;
    engine::ColorLayer* panel = nullptr;

private:
    void finishClosing();

    bool closing = false;
};
