#pragma once

#include "TouchIds.h"

#include "engine/core/Vec2.h"

// Touches and the mouse on the page, handed to the director's event dispatcher as the engine's
// touches: each finger keeps its own id while it is down (the mouse is finger 0, as on the desktop).
// Positions are CSS pixels of the page, taken from the canvas's top-left corner (it stands inside the
// screen's safe area, which need not start at the page's) and turned into frame pixels.
class WebInput {
public:
    // Starts listening on the page's canvas (the mouse's moves and release on the whole window).
    void install();
    // Frame pixels per CSS pixel (the device pixel ratio the canvas was sized with).
    void setPixelRatio(float ratio) { pixelRatio_ = ratio; }
    // Where the canvas's top-left corner is on the page, in CSS pixels.
    void setCanvasCorner(double left, double top) {
        canvasLeft_ = left;
        canvasTop_ = top;
    }

    TouchIds& touchIds() { return touchIds_; }
    engine::Vec2 framePixel(double cssX, double cssY) const;

    bool mouseDown() const { return mouseDown_; }
    void setMouseDown(bool down) { mouseDown_ = down; }

private:
    TouchIds touchIds_;
    float pixelRatio_ = 1.0f;
    double canvasLeft_ = 0.0;
    double canvasTop_ = 0.0;
    bool mouseDown_ = false;
};
