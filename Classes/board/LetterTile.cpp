/*
 * Builds a letter tile from nested nodes and moves, tints and marks it as its state changes. The
 * tile holds a clipping window and an overlay; the window holds the face, and the face carries the
 * icon, the mark and the letter. Moving the face therefore slides all three behind the window
 * while the overlay stays put. State changes set flags, and updateLook() boils those flags down to
 * one mark. Dropping in and falling out work through the face's anchor and position, whereas the
 * bonus swell scales the window.
 */
#include "board/LetterTile.h"

#include "state/Fonts.h"
#include "state/Motion.h"
#include "state/PressWitness.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/Easing.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintTo.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

const char* const iconFrame = "tile_icon.png";
const char* const overlayFrame = "tile_overlay.png";
const char* const landSound = "sound/button_touch.wav";

// The tile icon is drawn at 85% of the tile, leaving a gap between neighbouring tiles.
float iconScale(const engine::Sprite* icon, int side) {
    // The constants come to 0.85 x side / picture width, so a 100-point tile with a picture 170
    // wide gets a scale of 0.5.
    return static_cast<float>(side) / 100.0f * 85.0f / icon->contentSize().width;
}

// Marks are drawn in the letter's ink, in the face's space (origin on the tile's centre), clear of
// the letter in the middle.
constexpr engine::Color4F markInk{0.0f, 0.0f, 0.0f, 0.6f};

void drawRing(engine::DrawNode& mark, float side) {
    // Even with the line's thickness added, the ring ends at 0.37 of the side from the centre,
    // inside the icon's edge at 0.425.
    const float e = side * 0.33f;
    const float r = side * 0.04f;
    mark.drawSegment({-e, -e}, {e, -e}, r, markInk);
    mark.drawSegment({e, -e}, {e, e}, r, markInk);
    mark.drawSegment({e, e}, {-e, e}, r, markInk);
    mark.drawSegment({-e, e}, {-e, -e}, r, markInk);
}

void drawCornerDots(engine::DrawNode& mark, float side) {
    const float e = side * 0.28f;
    const float r = side * 0.065f;
    for (const engine::Vec2 corner :
         {engine::Vec2(-e, -e), engine::Vec2(e, -e), engine::Vec2(e, e), engine::Vec2(-e, e)})
        mark.drawSolidCircle(corner, r, markInk);
}

// A tick in the top right corner.
void drawTick(engine::DrawNode& mark, float side) {
    const float r = side * 0.035f;
    const engine::Vec2 heel(side * 0.24f, side * 0.2f);
    mark.drawSegment({side * 0.17f, side * 0.27f}, heel, r, markInk);
    mark.drawSegment(heel, {side * 0.34f, side * 0.36f}, r, markInk);
}

// A cross in the top right corner.
void drawCross(engine::DrawNode& mark, float side) {
    const float r = side * 0.035f;
    // Positive x and y lead right and up from the centre, so lo and hi bound a small square there,
    // and the strokes are its diagonals.
    const float lo = side * 0.18f;
    const float hi = side * 0.34f;
    mark.drawSegment({lo, lo}, {hi, hi}, r, markInk);
    mark.drawSegment({lo, hi}, {hi, lo}, r, markInk);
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
    hinted_ = false;
    setLayoutFrame(LayoutFrame::Box);
    // Cuts a fractional size to whole points: 63.7 gives a side of 63. The face, icon, window and
    // overlay follow this side, while the layer's own size and the font size keep the full value.
    side_ = static_cast<std::int32_t>(size);
    const float side = static_cast<float>(side_);

    icon_ = engine::Sprite::createWithFrame(iconFrame);
    // A second sprite of the same picture: the icon travels with the face, but the window's
    // outline has to stay still.
    engine::Sprite* stencil = engine::Sprite::createWithFrame(iconFrame);
    overlay_ = engine::Sprite::createWithFrame(overlayFrame);
    label_ = engine::Label::create(letter, Fonts::medium, size * 0.5f, engine::Size(side, side),
                                   engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
    // Tested together before the code below uses them through their pointers.
    if (!icon_ || !stencil || !overlay_ || !label_) {
        engine::Log::error("Letter tile: the tile pictures or the letter font are not loaded");
        return false;
    }

    face_ = engine::DrawNode::create();
    face_->setContentSize(engine::Size(side, side));

    icon_->setColor(normalColor);
    icon_->setScale(iconScale(icon_, side_));
    icon_->setPosition(0.0f, 0.0f);
    face_->addChild(icon_);

    mark_ = engine::DrawNode::create();
    face_->addChild(mark_);

    label_->setTextColor(engine::Color4B{0, 0, 0, 229});
    // Lowers the letter a little: capitals sit optically high in their box.
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.57f));
    label_->setPosition(0.0f, 0.0f);
    face_->addChild(label_);

    stencil->setScale(iconScale(stencil, side_));
    window_ = engine::ClippingNode::create(stencil);
    window_->setInverted(false);
    window_->setAlphaThreshold(0.5f);
    // Whole-number division, so a side of 63 centres at 31. The overlay uses the same sum and
    // stays lined up with the window.
    window_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_ / 2));
    addChild(window_);
    window_->addChild(face_);

    overlay_->setColor(engine::Color3B::white());
    overlay_->setScale(side / overlay_->contentSize().width);
    overlay_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_ / 2));
    addChild(overlay_);

    setContentSize(engine::Size(size, size));
    return true;
}

bool LetterTile::containsPoint(engine::Vec2 worldPoint, int radius) const {
    // A point that cannot be converted counts as a miss. The tile's state plays no part here, so
    // callers skip disabled tiles themselves.
    const std::optional<engine::Vec2> local = face_->convertToNodeSpace(worldPoint);
    return local && icon_->boundingBox().intersectsCircle(*local, static_cast<float>(radius));
}

void LetterTile::setSelected(bool selected) {
    selected_ = selected;
    if (selected) {
        PressWitness::pressed(*this);
        icon_->setColor(selectedColor);
    } else {
        // Goes back to the hinted colour if the tile is still on a hinted path, otherwise to the
        // normal one.
        icon_->setColor(restColor());
    }
    updateLook();
}

std::string LetterTile::selectSound(std::size_t placeInTrace) {
    // Places count from 0 and sound files from 1: place 0 gives step 1, place 7 gives step 8, and
    // place 20 also gives step 8.
    const std::size_t step = std::min(placeInTrace, selectSoundSteps - 1) + 1;
    return "sound/letter_select_" + std::to_string(step) + ".mp3";
}

void LetterTile::setHinted(bool hinted) {
    hinted_ = hinted;
    // In the other states only the flag is stored and their colour stays. A selected tile picks up
    // the change when it is deselected, through restColor().
    if (!selected_ && !disabled_ && !flashingWrong_)
        icon_->setColor(restColor());
    updateLook();
}

engine::Color3B LetterTile::restColor() const {
    return hinted_ ? hintedColor : normalColor;
}

void LetterTile::updateLook() {
    // The order of the tests is the order of precedence: a solved tile keeps its tick whatever
    // else is set, and a selected tile on a hinted path shows the ring, not the dots.
    Look look = Look::Normal;
    if (disabled_)
        look = Look::Solved;
    else if (flashingWrong_)
        look = Look::Wrong;
    else if (selected_)
        look = Look::Selected;
    else if (hinted_)
        look = Look::Hinted;
    // look_ names what mark_ currently holds, starting with Normal and an empty mark, so the two
    // must change together.
    if (look == look_)
        return;
    look_ = look;
    mark_->clear();
    const float side = static_cast<float>(side_);
    switch (look) {
    case Look::Normal:
        break;
    case Look::Selected:
        drawRing(*mark_, side);
        break;
    case Look::Hinted:
        drawCornerDots(*mark_, side);
        break;
    case Look::Solved:
        drawTick(*mark_, side);
        break;
    case Look::Wrong:
        drawCross(*mark_, side);
        break;
    }
}

std::string LetterTile::getLetter() const {
    return label_->string();
}

void LetterTile::setCoordinate(int x, int y) {
    x_ = x;
    y_ = y;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // Goes clockwise from the cell above: (2, 3) lists (2, 4), then (3, 4). Cells off the board
    // are listed too, as the tile does not know the board's size. The list is only appended to,
    // hence one call per tile.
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
        // Exact comparison of floats works because both sides come from small whole numbers. A
        // tile is not its own neighbour.
        if (n.x == ox && n.y == oy)
            return true;
    }
    return false;
}

void LetterTile::disable() {
    disabled_ = true;
    updateLook();
    face_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The top edge at height 0 puts the whole face below the window. An entry drop still pending
    // also ends at height 0, so it cannot bring the face back to rest.
    face_->setPosition(static_cast<float>(side_ / 2), 0.0f);
}

void LetterTile::disableWithAnimate(float delay) {
    // Set before the fall starts, so the tile shows its tick and is passed over by touches during
    // the delay too.
    disabled_ = true;
    icon_->setColor(solvedColor);
    updateLook();
    startExitAnimation(delay);
}

void LetterTile::startEnterAnimation(float delay, bool tap) {
    // Start one side above the window, then drop in with a small overshoot.
    face_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // The anchor is on the bottom edge, so for a side of 60 the face travels from height 60 to its
    // rest at 0. The tap comes last in the sequence and sounds once the drop has ended.
    face_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_));
    face_->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::MoveTo::create(Motion::slide(0.3f), engine::Vec2(face_->position().x, 0.0f))
            ->eased(engine::Easing::backOut()),
        engine::Callback::create([tap] {
            if (tap)
                engine::SoundEffects::instance().play(landSound);
        }),
    }));
}

void LetterTile::startExitAnimation(float delay) {
    // From the resting place, with the anchor on the face's top edge, fall one side down out of view.
    face_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The top edge at height `side` is the same place as the bottom edge at 0, so changing the
    // anchor does not make a resting face jump.
    face_->setPosition(static_cast<float>(side_ / 2), static_cast<float>(side_));
    face_->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::MoveTo::create(Motion::slide(0.2f), engine::Vec2(face_->position().x, 0.0f))
            ->eased(engine::Easing::backIn()),
    }));
}

void LetterTile::startWrongTileAnimation() {
    // A wrong word ends its trace, so the flash settles on the resting colour, not the selected one.
    flashingWrong_ = true;
    updateLook();
    // The callback that lowers the flag must come last: until then updateLook() keeps the cross,
    // even if the tile is deselected meanwhile.
    icon_->runAction(engine::Sequence::create({
        engine::TintTo::create(0.1f, wrongColor),
        engine::TintTo::create(0.1f, restColor()),
        engine::Callback::create([this] {
            flashingWrong_ = false;
            updateLook();
        }),
    }));
    // Only the shake is left out when motion is reduced; the red flash and the cross have already
    // been started.
    if (!Motion::showy())
        return;
    // A short shake, a head shaken "no", ending where the face rests.
    const engine::Vec2 rest = face_->position();
    // A 60-point tile swings 3.6 points left, 3.6 right and 1.8 left of its rest, then returns, in
    // 0.25 s altogether.
    const float swing = static_cast<float>(side_) * 0.06f;
    face_->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.05f, rest + engine::Vec2(-swing, 0.0f)),
        engine::MoveTo::create(0.08f, rest + engine::Vec2(swing, 0.0f)),
        engine::MoveTo::create(0.07f, rest + engine::Vec2(-swing / 2, 0.0f)),
        engine::MoveTo::create(0.05f, rest),
    }));
}

void LetterTile::startBonusTileAnimation() {
    if (!Motion::showy())
        return;
    // Scaling the window swells the face and its outline together and leaves the face's own
    // position to the other animations. The overlay is outside the window and keeps its size.
    window_->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.12f, 1.15f)->eased(engine::Easing::sineOut()),
        engine::ScaleTo::create(0.2f, 1.0f)->eased(engine::Easing::backOut()),
    }));
}
