#pragma once

#include "widgets/TouchLayer.h"
#include "widgets/WidgetParts.h"

#include <string>

namespace engine {
class TimedAction;
}

// A panel over the scene, which a dim layer darkens behind it: the pop-up panels and the settings
// slider. The owner builds `dimLayer` and `panel` and says how the panel comes in and goes away; this
// class runs the rest of opening and closing the same way for all of them. From the moment it starts
// opening until it is hidden it hears every touch before the scene does and swallows it; presses count
// only once it has finished opening, so nothing is pressed before the player can see it.
class OverlayPanel : public TouchLayer {
public:
    // Sets the panel's contents for the game as it is and opens it (openPanel).
    virtual void open() = 0;
    // open(), but standing open at once, unheard and unlogged: the panel as it stood over the scene
    // this one was made again from.
    void openAsBefore();
    // Fully open and not closing: presses count.
    bool isOpen() const { return takesTouches() && !opening_ && !closing_; }
    // On show and not on its way out: opening or open.
    bool isShowing() const { return isVisible() && !closing_; }

protected:
    OverlayPanel() = default;

    // Shows the layer, runs `panelOpening` on the panel, fades the dim layer in, starts taking touches
    // and logs `openEvent`. A close still under way is cut short. Presses count once `panelOpening` ends.
    void openPanel(engine::TimedAction* panelOpening, const std::string& openEvent);
    // Unless closed or closing already: runs `panelClosing` on the panel and fades the dim layer out over
    // 0.2 s, then hides the layer. From this moment on presses are ignored (touches are still swallowed
    // until it is hidden), so a choice cannot be made twice.
    void closePanel(engine::TimedAction* panelClosing, const std::string& closeEvent);
    bool isClosing() const { return closing_; }
    // For the owner's touch-began, once it has claimed the touch: whether this press counts (the panel
    // is open). A press that began while the panel was opening is ignored to its end.
    bool beginPress();
    // For the owner's touch-moved and touch-ended: whether the press under way counts.
    bool pressCounts() const { return pressCounts_ && isOpen(); }
    // `widget` on the panel takes its own presses (WidgetParts::takePresses), but only while the panel is
    // open: a press begun while it opens falls to the layer, which ignores it, and one still down when it
    // starts closing slides off.
    void takePanelPresses(engine::Node* widget, WidgetParts::Press press);

    engine::ColorLayer* dimLayer_ = nullptr;
    engine::ColorLayer* panel_ = nullptr;

private:
    void finishClosing();

    bool opening_ = false;
    bool closing_ = false;
    bool atOnce_ = false; // inside openAsBefore
    bool pressCounts_ = false;
};
