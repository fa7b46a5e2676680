/*
 * Drives an overlay through opening, open, closing and hidden with the flags opening_ and
 * closing_. The end of the panel's opening animation clears opening_; the end of the dim layer's
 * fade-out calls finishClosing, which hides the layer. Every press test reads these flags, so they
 * change before an animation starts.
 */
#include "panels/OverlayPanel.h"

#include "bridge/Bridge.h"

#include "engine/action/Callback.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/TimedAction.h"
#include "engine/audio/SoundEffects.h"

#include <cstdint>
#include <utility>

namespace {

constexpr std::uint8_t dimOpacity = 150;

} // namespace

void OverlayPanel::openPanel(engine::TimedAction* panelOpening, const std::string& openEvent) {
    // A close still under way must not hide the panel that is opening again.
    panel_->stopAllActions();
    dimLayer_->stopAllActions();
    stopTouches();
    closing_ = false;
    opening_ = true;
    pressCounts_ = false;

    setVisible(true);
    startTouches();
    if (atOnce_) {
        // One step of the full duration puts the panel in its final pose within this call.
        panelOpening->start(panel_);
        panelOpening->step(panelOpening->duration());
        dimLayer_->setOpacity(dimOpacity);
        opening_ = false;
        return;
    }
    panel_->runAction(
        engine::Sequence::create({panelOpening, engine::Callback::create([this] { opening_ = false; })}));
    dimLayer_->runAction(engine::FadeTo::create(0.4f, dimOpacity));
    engine::SoundEffects::instance().play("sound/slider_open.mp3");
    Bridge::logEvent(openEvent);
}

void OverlayPanel::openAsBefore() {
    atOnce_ = true;
    open();
    atOnce_ = false;
}

void OverlayPanel::closePanel(engine::TimedAction* panelClosing, const std::string& closeEvent) {
    if (closing_ || !takesTouches())
        return;
    closing_ = true;
    opening_ = false;
    panel_->runAction(panelClosing);
    // The dim layer's fade decides when the layer is hidden, so a panelClosing longer than 0.2 s
    // would be cut off.
    dimLayer_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.2f, 0), engine::Callback::create([this] { finishClosing(); })}));
    engine::SoundEffects::instance().play("sound/slider_close.mp3");
    Bridge::logEvent(closeEvent);
}

bool OverlayPanel::beginPress() {
    pressCounts_ = isOpen();
    return pressCounts_;
}

void OverlayPanel::takePanelPresses(engine::Node* widget, WidgetParts::Press press) {
    // The widget's own test is moved into the wrapper, which asks it only while the panel is open.
    press.reaches = [this, reaches = std::move(press.reaches)](engine::Vec2 point) {
        return isOpen() && reaches(point);
    };
    WidgetParts::takePresses(widget, std::move(press));
}

void OverlayPanel::finishClosing() {
    stopTouches();
    setVisible(false);
    closing_ = false;
    pressCounts_ = false;
}
