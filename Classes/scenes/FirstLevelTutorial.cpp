/*
 * Runs a short guide driven by a step counter. start() stores the nodes and shows step 0,
 * traceEnded() raises the counter and lets showStep() act on it, and dismiss() ends the guide.
 * start() has to come first, because the other methods work on the pointers it stores. Step 0
 * moves the board and hints down and step 1 moves them up by the same distance. carryOn() goes
 * round showStep() and sets up step 1 directly.
 */
#include "scenes/FirstLevelTutorial.h"

#include "state/Fonts.h"
#include "state/Motion.h"
#include "state/Palette.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"
#include "state/TextSize.h"
#include "state/VisibleArea.h"
#include "widgets/WidgetParts.h"

#include "engine/action/MoveTo.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

#include <utility>

using engine::Size;
using engine::Vec2;

namespace {
const float labelFontSize = 36.0f;
} // namespace

bool FirstLevelTutorial::isDue(SaveData& saveData) {
    // Only in level play: the daily board can be played before level 1 is solved.
    return PlaySession::current().source == BoardSource::Level && saveData.currentLevelIndex.asInt() == 0 &&
           saveData.showHelp.asBool();
}

void FirstLevelTutorial::start(SaveData& saveData, engine::Node* scene, engine::Node* board,
                               engine::Node* hints) {
    // Only pointers are kept, so the save data and the nodes must outlive the tutorial. All are
    // set before showStep() reads them.
    saveData_ = &saveData;
    scene_ = scene;
    board_ = board;
    hints_ = hints;
    step_ = 0;
    showStep();
}

void FirstLevelTutorial::traceEnded() {
    // Only 0 and 1 have a branch in showStep(), so a trace after dismiss() just counts on from 100
    // to 101.
    step_ += 1;
    showStep();
}

void FirstLevelTutorial::dismiss() {
    // The target is the overlay's full height plus a margin, which puts its lower edge above the
    // top of the scene.
    overlay_->runAction(engine::MoveTo::create(
        Motion::slide(0.3f), Vec2(0.0f, overlay_->contentSize().height + VisibleArea::getHeight(100))));
    // Leaving step 1 also stops the overlay from taking presses, so a second tap during the slide
    // does not dismiss it again.
    step_ = 100;
}

void FirstLevelTutorial::carryOn(const FirstLevelTutorial& from) {
    // Only step 1 is carried over, and only if an overlay was made there and start() has given
    // this tutorial its scene.
    if (from.step_ != 1 || !from.overlay_ || !scene_)
        return;
    // showStep() can't be used here: step 1 cleared showHelp in the earlier scene, so isDue()
    // would say no.
    step_ = 1;
    makeOverlay();
    showRules();
    // The same place where the slide of step 1 ends.
    overlay_->setPosition(0.0f, VisibleArea::getHeight(200));
}

void FirstLevelTutorial::showStep() {
    // Asked again at each step, so once step 1 has cleared showHelp nothing more is shown.
    if (PlaySession::current().source != BoardSource::Level || !isDue(*saveData_))
        return;
    const float height = scene_->contentSize().height;
    const float boardShift = VisibleArea::getHeight(200);

    if (step_ == 0) {
        makeOverlay();
        // The overlay is as tall as the scene, so mostly above it: its lowest 120 show at first
        // and its lowest 300 after the slide.
        overlay_->setPosition(0.0f, height - VisibleArea::getHeight(120));
        overlay_->runAction(
            engine::MoveTo::create(Motion::slide(0.3f), Vec2(0.0f, height - VisibleArea::getHeight(300))));
        board_->runAction(
            engine::MoveTo::create(Motion::slide(0.3f), board_->position() - Vec2(0.0f, boardShift)));
        hints_->runAction(
            engine::MoveTo::create(Motion::slide(0.3f), hints_->position() - Vec2(0.0f, boardShift)));
    } else if (step_ == 1 && overlay_) {
        showRules();
        board_->runAction(
            engine::MoveTo::create(Motion::slide(0.3f), board_->position() + Vec2(0.0f, boardShift)));
        hints_->runAction(
            engine::MoveTo::create(Motion::slide(0.3f), hints_->position() + Vec2(0.0f, boardShift)));
        overlay_->runAction(
            engine::MoveTo::create(Motion::slide(0.3f), Vec2(0.0f, VisibleArea::getHeight(200))));
        // Cleared as soon as the rules appear, so the tutorial counts as given even if the tap
        // does not come.
        saveData_->showHelp.asFalse();
    }
}

void FirstLevelTutorial::makeOverlay() {
    const Size visible = scene_->contentSize();
    const float width = visible.width;
    const float height = visible.height;
    overlay_ = engine::ColorLayer::create(Palette::gameHeader, width, height);
    overlay_->setName("helpOverlay");
    scene_->addChild(overlay_);
    WidgetParts::Press press;
    // step_ is read at the time of the press, not now. At step 0 the overlay takes none.
    press.reaches = [this](Vec2 point) { return step_ == 1 && overlay_->boundingBox().containsPoint(point); };
    press.released = [this] { dismiss(); };
    WidgetParts::takePresses(overlay_, std::move(press));

    // Bottom alignment keeps the text in the lowest part of the box, the part on screen at step 0.
    const Size box(width - VisibleArea::getWidth(40), height - VisibleArea::getHeight(20));
    label_ = engine::Label::create("SWIPE ACROSS TILES TO FORM WORDS.", Fonts::light, labelFontSize, box,
                                   engine::HorizontalAlignment::Center, engine::VerticalAlignment::Bottom);
    // Without its font the overlay still moves the board aside and back; it only shows no text.
    if (label_) {
        // Only as large as stays on screen: the overlay shows its lowest 300 points here.
        TextSize::enlarge(label_, Size(0.0f, VisibleArea::getHeight(260)));
        label_->setName("helpLabel");
        label_->setAnchorPoint({0.5f, 0.0f});
        label_->setTextColor(Palette::gameTitle);
        // Starting 20 up and at most 260 high, the text ends at 280, within the 300 that show.
        label_->setPosition(width / 2, VisibleArea::getHeight(20));
        overlay_->addChild(label_);
    }
}

void FirstLevelTutorial::showRules() {
    if (!label_)
        return;
    // The overlay now sits 200 up and the text 20 above its lower edge, so a limit of the scene's
    // height less 240 ends the text 20 below the top of the scene.
    TextSize::setText(label_,
                      "TAP HERE TO CONTINUE\n\n\nThere might be several words hidden in the grid. You "
                      "need to find the EXACT ones!\n\nFor each level, you know the lengths of the "
                      "words to be found.",
                      labelFontSize, Size(0.0f, scene_->contentSize().height - VisibleArea::getHeight(240)));
}
