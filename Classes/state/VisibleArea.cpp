/*
 * Scales design lengths by the share of the visible area they take up, and shifts positions by the
 * visible origin. The two steps are separate: the size methods scale without shifting, and the
 * position methods shift without scaling, so a design position has to be scaled before it is
 * passed to them.
 */
#include "state/VisibleArea.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace {

constexpr float designWidth = 640.0f;
constexpr float designHeight = 960.0f;

} // namespace

float VisibleArea::getWidth(float w) {
    return w / designWidth * engine::Director::instance().visibleSize().width;
}

float VisibleArea::getHeight(float h) {
    return h / designHeight * engine::Director::instance().visibleSize().height;
}

float VisibleArea::getPanelHeight(float h) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    // On a visible area of 640 x 1280 the lower value is 640 x 960 / 640 = 960, so 96 stays 96
    // where getHeight() gives 128. At 640 x 800 the visible height is the lower one and both give
    // 80.
    return h / designHeight * std::min(visible.height, visible.width * designHeight / designWidth);
}

engine::Size VisibleArea::getSize(engine::Size s) {
    return getSize(s.width, s.height);
}

engine::Size VisibleArea::getSize(float w, float h) {
    return engine::Size(getWidth(w), getHeight(h));
}

float VisibleArea::getX(float x) {
    return engine::Director::instance().visibleOrigin().x + x;
}

float VisibleArea::getY(float y) {
    return engine::Director::instance().visibleOrigin().y + y;
}

engine::Vec2 VisibleArea::getPos(engine::Vec2 v) {
    return getPos(v.x, v.y);
}

engine::Vec2 VisibleArea::getPos(float x, float y) {
    engine::Vec2 origin = engine::Director::instance().visibleOrigin();
    return engine::Vec2(origin.x + x, origin.y + y);
}

// Both sides of `from` must be above zero, since each is divided by.
std::pair<float, float> VisibleArea::getScale(engine::Size from, engine::Size to) {
    // Reciprocal first, in double precision, then rounded: the panels' scale-in relies on these values.
    double scaleX = 1.0 / static_cast<double>(from.width) * static_cast<double>(to.width);
    double scaleY = 1.0 / static_cast<double>(from.height) * static_cast<double>(to.height);
    return {static_cast<float>(scaleX), static_cast<float>(scaleY)};
}
