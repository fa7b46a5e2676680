/*
 * Keeps one notice text with its countdown, and draws it as a label inside a band that it visits
 * itself. Both ways of showing a notice go through start(), which sets text and clock; the nodes
 * are built at the first draw that has text and then reused. An empty text marks that nothing is
 * showing, so update() and draw() return at once.
 */
#include "NoticeOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

#include <algorithm>

namespace {

constexpr float kFontSize = 24.0f;
constexpr float kMargin = 16.0f; // design points around the text
constexpr std::uint8_t kBandOpacity = 215;

} // namespace

NoticeOverlay::NoticeOverlay(std::string fontPath) : fontPath_(std::move(fontPath)) {}

NoticeOverlay::~NoticeOverlay() = default;

void NoticeOverlay::show(const std::string& text, float seconds) {
    // A negative time means "until cleared", so it is raised to 0, which the next update() ends.
    start(text, std::max(seconds, 0.0f));
}

void NoticeOverlay::showUntilCleared(const std::string& text) {
    start(text, -1.0f);
}

void NoticeOverlay::start(const std::string& text, float seconds) {
    // Showing the same text again restarts its clock without a second log line.
    if (text != text_)
        engine::Log::warning("Notice: " + text);
    text_ = text;
    remaining_ = seconds;
    if (label_)
        label_->setString(text_);
}

void NoticeOverlay::clear() {
    text_.clear();
    remaining_ = 0.0f;
}

void NoticeOverlay::update(float dt) {
    if (text_.empty() || remaining_ < 0.0f)
        return;
    remaining_ -= dt;
    if (remaining_ <= 0.0f)
        clear();
}

void NoticeOverlay::draw(engine::Renderer& renderer, const engine::Director& director) {
    if (text_.empty() || !buildNodes())
        return;
    // Laid out at every draw: the window may have changed shape since the last one.
    const engine::Size visible = director.visibleSize();
    const engine::Vec2 origin = director.visibleOrigin();
    // At a visible width of 640 the box is 640 - 64 = 576 wide; the floor of 1 keeps the width
    // positive in a very narrow window.
    label_->setBox(engine::Size(std::max(visible.width - 4.0f * kMargin, 1.0f), 0.0f));
    const engine::Size text = label_->contentSize();
    const engine::Size band(visible.width, text.height + 2.0f * kMargin);
    band_->setContentSize(band);
    band_->setPosition(origin.x, origin.y + kMargin);
    label_->setPosition(band.width / 2.0f, band.height / 2.0f);
    band_->visit(renderer, engine::Transform::identity());
}

bool NoticeOverlay::buildNodes() {
    if (band_)
        return true;
    if (fontMissing_)
        return false;
    engine::Label* label =
        engine::Label::create(text_, fontPath_, kFontSize, engine::Size(),
                              engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
    if (!label) {
        // The log line of show() has told the player's terminal; nothing more to draw with.
        fontMissing_ = true;
        return false;
    }
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    band_ = engine::ColorLayer::create(engine::Color4B{20, 20, 24, kBandOpacity});
    band_->addChild(label);
    label_ = label;
    return true;
}

void NoticeOverlay::releaseNodes() {
    label_.reset();
    band_.reset();
    // A font that was missing gets another try at the next draw.
    fontMissing_ = false;
}
