/*
 * Builds one letter slot and plays its reveal. The green tile and its label sit on a face node
 * inside a clipping window, and the face starts out of the window's sight. The label starts empty
 * and setString() fills it, so the label text is itself the record of whether the slot is
 * revealed. setString() is to be called before startEnterAnimation(): the first changes the state
 * at once, the second only moves and scales what is on screen.
 */
#include "hints/HintLetter.h"

#include "state/Fonts.h"
#include "state/Palette.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

const char* const iconFrame = "tile_icon_small.png";
const char* const overlayFrame = "tile_overlay_small.png";
const char* const landSound = "sound/button_touch.wav";

// Makes the picture 85% as wide as the slot: slot 80 and a picture 136 wide give 68 / 136 = 0.5.
// `icon` must not be null.
float iconScale(const engine::Sprite* icon, int slot) {
    return static_cast<float>(slot) / 100.0f * 85.0f / icon->contentSize().width;
}

} // namespace

HintLetter* HintLetter::create(const std::string& letter, int fontBase, int slot) {
    return engine::initOrRelease(new HintLetter(), &HintLetter::initOptions, letter, fontBase, slot);
}

bool HintLetter::initOptions(const std::string& letter, int fontBase, int slot) {
    if (!initDrawNode(2.0f))
        return false;
    letter_ = letter;
    slot_ = slot;
    setLayoutFrame(LayoutFrame::Box);
    const float side = static_cast<float>(slot);

    icon_ = engine::Sprite::createWithFrame(iconFrame);
    // The same frame is needed twice: one sprite is drawn as the tile, the other only gives the
    // window its shape.
    engine::Sprite* stencil = engine::Sprite::createWithFrame(iconFrame);
    overlay_ = engine::Sprite::createWithFrame(overlayFrame);
    label_ = engine::Label::create("", Fonts::medium, static_cast<float>(fontBase) / 100.0f * 80.0f,
                                   engine::Size(side, side), engine::HorizontalAlignment::Center,
                                   engine::VerticalAlignment::Center);
    // Checked before the first use, because the scaling below reads the sizes of the sprites.
    if (!icon_ || !stencil || !overlay_ || !label_) {
        engine::Log::error("Hint letter: the small tile pictures or the letter font are not loaded");
        return false;
    }

    face_ = engine::DrawNode::create();
    face_->setContentSize(engine::Size(side, side));

    icon_->setColor(Palette::green);
    icon_->setScale(iconScale(icon_, slot));
    face_->addChild(icon_);

    label_->setTextColor(engine::Color4B::white());
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.57f));
    face_->addChild(label_);

    stencil->setScale(iconScale(stencil, slot));
    window_ = engine::ClippingNode::create(stencil);
    window_->setInverted(false);
    window_->setAlphaThreshold(0.5f);
    // slot / 2 is an integer division: slot 45 gives 22, not 22.5.
    window_->setPosition(static_cast<float>(slot / 2), static_cast<float>(slot / 2));
    window_->addChild(face_);
    // Hidden: the face waits one slot above the window until the letter is revealed.
    face_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    face_->setPosition(static_cast<float>(slot / 2), side);
    addChild(window_);

    overlay_->setColor(engine::Color3B::white());
    overlay_->setScale(side / overlay_->contentSize().width);
    overlay_->setPosition(static_cast<float>(slot / 2), static_cast<float>(slot / 2));
    addChild(overlay_);

    setContentSize(engine::Size(side, side));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

std::string HintLetter::getString() const {
    return label_ ? label_->string() : std::string();
}

void HintLetter::setString() {
    setLocalZOrder(revealedZOrder);
    // From here on getString() returns the letter, even though no animation has run yet.
    label_->setString(letter_);
    label_->setTextColor(engine::Color4B::white());
}

void HintLetter::startEnterAnimation(float delay) {
    // Only the height changes, from one slot down to 0. The sound follows the 0.3 s drop, so with
    // a delay of 0.5 it plays at 0.8 s.
    face_->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::MoveTo::create(0.3f, engine::Vec2(face_->position().x, 0.0f))
            ->eased(engine::Easing::backOut()),
        engine::Callback::create([] { engine::SoundEffects::instance().play(landSound); }),
    }));
    // Growing, holding and shrinking take 0.1 s each, so the pulse lasts as long as the drop. It
    // runs on the slot itself and not on the face.
    runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::ScaleTo::create(0.1f, 1.2f),
        engine::Delay::create(0.1f),
        engine::ScaleTo::create(0.1f, 1.0f),
    }));
}

void HintLetter::destroy() {
    // The member pointers are not reset, so the parts must not be used through this slot
    // afterwards.
    removeAllChildren();
}
