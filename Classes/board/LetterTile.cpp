/*
 * Draws one letter tile as a fixed window with a movable face behind it. The icon and letter sit
 * on face_, which window_ clips to the icon's shape, so the animations move the face while the
 * tile itself stays in place. Selection and solving are shown by the icon's colour and kept in
 * selected_ and disabled_. setCoordinate must run before isAdjacent can find a neighbour.
 */
#include "board/LetterTile.h"

#include "state/Fonts.h"
#include "widgets/PressWitness.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintTo.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

const char* const iconFrame = "tile_icon.png";
const char* const overlayFrame = "tile_overlay.png";
const char* const selectSound = "sound/letter_select.mp3";
const char* const landSound = "sound/button_touch.wav";

// The tile icon is drawn at 85% of the tile, leaving a gap between neighbouring tiles.
float iconScale(const engine::Sprite* icon, int side) {
    // A side of 200 and an icon 170 wide give 2 * 85 / 170 = 1. The icon must not be null.
    return static_cast<float>(side) / 100.0f * 85.0f / icon->contentSize().width;
}

} // namespace

LetterTile* LetterTile::create(const std::string& letter, float size) {
    return engine::initOrRelease(new LetterTile(), &LetterTile::initOptions, letter, size);
}

bool LetterTile::initOptions(const std::string& letter, float size) {
    if (!initWithColor(engine::Color4B{0, 0, 0, 0}, size, size))
        return false;
    selected_ = false;
    disabled_ = false;
    setLayoutFrame(LayoutFrame::Box);
    // Drops any fraction: a size of 90.5 gives a side of 90 for the face, pictures and movements,
    // while the tile's own content size stays 90.5.
    side_ = static_cast<std::int32_t>(size);
    const float side = static_cast<float>(side_);

    icon_ = engine::Sprite::createWithFrame(iconFrame);
    // A second sprite of the same picture serves as the mask, since icon_ is itself drawn inside
    // the clipped area.
    engine::Sprite* stencil = engine::Sprite::createWithFrame(iconFrame);
    overlay_ = engine::Sprite::createWithFrame(overlayFrame);
    label_ = engine::Label::create(letter, Fonts::medium, size * 0.5f, engine::Size(side, side),
                                   engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
    if (!icon_ || !stencil || !overlay_ || !label_) {
        engine::Log::error("Letter tile: the tile pictures or the letter font are not loaded");
        return false;
    }

    face_ = engine::DrawNode::create();
    // The face needs a size because the anchors set in disable and in the animations are fractions
    // of it.
    face_->setContentSize(engine::Size(side, side));

    icon_->setColor(normalColor);
    icon_->setScale(iconScale(icon_, side_));
    icon_->setPosition(0.0f, 0.0f);
    face_->addChild(icon_);

    label_->setTextColor(engine::Color4B{0, 0, 0, 229});
    // Lowers the letter a little: capitals sit optically high in their box.
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.57f));
    label_->setPosition(0.0f, 0.0f);
    face_->addChild(label_);

    stencil->setScale(iconScale(stencil, side_));
    window_ = engine::ClippingNode::create(stencil);
    window_->setInverted(false);
    window_->setAlphaThreshold(0.5f);
    // The window's origin is the tile's centre, which is why the icon and letter sit at (0, 0).
    // The division is whole: a side of 75 gives 37.
    window_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_ / 2));
    addChild(window_);
    window_->addChild(face_);

    overlay_->setColor(engine::Color3B::white());
    overlay_->setScale(side / overlay_->contentSize().width);
    overlay_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_ / 2));
    // Added to the tile rather than the face, so the overlay stays when the face drops out.
    addChild(overlay_);

    setContentSize(engine::Size(size, size));
    return true;
}

// The touch counts as a circle of the given radius. It is tested in the face's coordinates, so
// during a drop the hit area travels with the icon.
bool LetterTile::containsPoint(engine::Vec2 worldPoint, int radius) const {
    const std::optional<engine::Vec2> local = face_->convertToNodeSpace(worldPoint);
    return local && icon_->boundingBox().intersectsCircle(*local, static_cast<float>(radius));
}

void LetterTile::setSelected(bool selected) {
    selected_ = selected;
    if (selected) {
        PressWitness::pressed(*this);
        icon_->setColor(selectedColor);
        engine::SoundEffects::instance().play(selectSound);
    } else {
        // This recolours a solved tile too, so a selection has to be cleared before
        // disableWithAnimate, not after it.
        icon_->setColor(normalColor);
    }
}

std::string LetterTile::getLetter() const {
    return label_->string();
}

// Call it once per tile, because the neighbours are appended to the list. Positions off the board
// are listed as well; they match nothing as long as no tile has such a coordinate.
void LetterTile::setCoordinate(int x, int y) {
    x_ = x;
    y_ = y;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    neighbours_.push_back({fx, fy + 1});
    neighbours_.push_back({fx + 1, fy + 1});
    neighbours_.push_back({fx + 1, fy});
    neighbours_.push_back({fx + 1, fy - 1});
    neighbours_.push_back({fx, fy - 1});
    neighbours_.push_back({fx - 1, fy - 1});
    neighbours_.push_back({fx - 1, fy});
    neighbours_.push_back({fx - 1, fy + 1});
}

std::pair<float, float> LetterTile::getCoordinate() const {
    return {static_cast<float>(x_), static_cast<float>(y_)};
}

bool LetterTile::isAdjacent(const LetterTile* other) const {
    if (!other)
        return false;
    const auto [ox, oy] = other->getCoordinate();
    for (const engine::Vec2& n : neighbours_) {
        // Exact comparison works because small whole numbers are represented exactly as floats. A
        // tile is not adjacent to itself, as its own position is not in the list.
        if (n.x == ox && n.y == oy)
            return true;
    }
    return false;
}

// Puts the face straight where startExitAnimation ends, without colour change or movement.
void LetterTile::disable() {
    disabled_ = true;
    face_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    face_->setPosition(static_cast<float>(side_ / 2), 0.0f);
}

void LetterTile::disableWithAnimate(float delay) {
    // Set before the animation starts, so the tile counts as consumed during the delay as well.
    disabled_ = true;
    icon_->setColor(solvedColor);
    startExitAnimation(delay);
}

void LetterTile::startEnterAnimation(float delay) {
    // Start one side above the window, then drop in with a small overshoot.
    face_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // With a side of 100 the bottom anchor at (50, 100) puts the face's origin at (0, 100) in the
    // window. The move to y = 0 brings it to (0, 0), where the icon is centred.
    face_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_));
    face_->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::MoveTo::create(0.3f, engine::Vec2(face_->position().x, 0.0f))
            ->eased(engine::Easing::backOut()),
        engine::Callback::create([] { engine::SoundEffects::instance().play(landSound); }),
    }));
}

void LetterTile::startExitAnimation(float delay) {
    // From the resting place, with the anchor on the face's top edge, fall one side down out of view.
    face_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // Changing the anchor alone would shift the face, so the position changes with it: for a side
    // of 100, the top anchor at (50, 100) still leaves the origin at (0, 0). Moving to y = 0 takes
    // the origin to (0, -100).
    face_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_));
    face_->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::MoveTo::create(0.2f, engine::Vec2(face_->position().x, 0.0f))
            ->eased(engine::Easing::backIn()),
    }));
}

// Ends on normalColor after 0.2 seconds, so the icon needs no recolouring afterwards; selected_ is
// left unchanged.
void LetterTile::startWrongTileAnimation() {
    icon_->runAction(engine::Sequence::create({
        engine::TintTo::create(0.1f, wrongColor),
        engine::TintTo::create(0.1f, normalColor),
    }));
}
