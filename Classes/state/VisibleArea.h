#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <utility>

// Converts layout written in design points (640 x 960) into the visible part of the design area. The
// visible size and origin are read from the director at every call, so the results follow the screen.
class VisibleArea {
public:
    // w / 640 x visible width.
    static float getWidth(float w);
    // h / 960 x visible height.
    static float getHeight(float h);
    // h / 960 x the height of a 2:3 area as wide as the visible one, or of the visible area when it is
    // lower: what a panel's heights and spacing are converted with, so that on a taller screen a panel
    // keeps its designed shape instead of spreading out.
    static float getPanelHeight(float h);
    static engine::Size getSize(engine::Size s);
    static engine::Size getSize(float w, float h);
    // Offsets from the visible origin.
    static float getX(float x);
    static float getY(float y);
    static engine::Vec2 getPos(engine::Vec2 v);
    static engine::Vec2 getPos(float x, float y);
    // The scale factors that turn `from` into `to` on each axis.
    static std::pair<float, float> getScale(engine::Size from, engine::Size to);
};
