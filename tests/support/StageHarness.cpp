/*
 * Drives the engine's single Director as a test's screen, clock and input. Touches in frame pixels
 * are first converted to design points; every touch, those of swipes and taps included, then goes
 * to the event dispatcher within the call. The harness moves time only in step and stepFrames, so
 * a gesture by itself takes no engine time. The stage state sits in the Director, so two harnesses
 * alive at once would reset each other's stage.
 */
#include "support/StageHarness.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace tilecrest_test {

namespace {

using engine::Director;
using engine::EventDispatcher;
using engine::Node;
using engine::Vec2;

// Tests a node before its children, so a parent wins over a descendant of the same name, and an
// earlier branch over a later one. The node must not be null.
Node* findInTree(Node* node, const std::string& name) {
    if (node->name() == name)
        return node;
    for (Node* child : node->children()) {
        if (Node* found = findInTree(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

StageHarness::StageHarness(engine::Size framePixels) {
    Director& stage = Director::instance();
    stage.reset();
    stage.setFrameSize(framePixels);
    stage.setDesignResolution({640.0f, 960.0f});
}

// The environment_ member is destroyed after this body, so the stage is reset while the store and
// sound backend are still in place.
StageHarness::~StageHarness() {
    Director::instance().reset();
}

Director& StageHarness::director() {
    return Director::instance();
}

void StageHarness::run(engine::Scene* scene) {
    Director::instance().runWithScene(scene);
}

engine::Scene* StageHarness::runningScene() const {
    return Director::instance().runningScene();
}

void StageHarness::step(float seconds) {
    Director& stage = Director::instance();
    const float interval = stage.frameInterval();
    // A hair of tolerance so that 1.5 s at 1/60 s is 90 frames, not 89 and a sliver.
    const int wholeFrames = static_cast<int>(std::floor(seconds / interval + 1e-3f));
    for (int i = 0; i < wholeFrames; ++i)
        stage.runFrame(interval);
    // For 0.04 s at 1/60 s, two whole frames leave about 0.0067 s, which runs as a shorter third
    // frame. The tolerance above can make the rest slightly negative; that, like a sliver under a
    // thousandth of a frame, runs nothing.
    const float rest = seconds - static_cast<float>(wholeFrames) * interval;
    if (rest > interval * 1e-3f)
        stage.runFrame(rest);
}

void StageHarness::stepFrames(int frames) {
    Director& stage = Director::instance();
    for (int i = 0; i < frames; ++i)
        stage.runFrame(stage.frameInterval());
}

void StageHarness::touchDown(Vec2 framePixel, int finger) {
    touchDownAt(Director::instance().frameToDesign(framePixel), finger);
}

void StageHarness::touchMove(Vec2 framePixel, int finger) {
    touchMoveAt(Director::instance().frameToDesign(framePixel), finger);
}

void StageHarness::touchUp(Vec2 framePixel, int finger) {
    touchUpAt(Director::instance().frameToDesign(framePixel), finger);
}

void StageHarness::touchDownAt(Vec2 designPoint, int finger) {
    Director::instance().eventDispatcher().dispatchTouch(EventDispatcher::TouchPhase::Began, finger,
                                                         designPoint);
}

void StageHarness::touchMoveAt(Vec2 designPoint, int finger) {
    Director::instance().eventDispatcher().dispatchTouch(EventDispatcher::TouchPhase::Moved, finger,
                                                         designPoint);
}

void StageHarness::touchUpAt(Vec2 designPoint, int finger) {
    Director::instance().eventDispatcher().dispatchTouch(EventDispatcher::TouchPhase::Ended, finger,
                                                         designPoint);
}

// Three points give Began, Moved, Moved, Ended, the last two at the same point; a single point
// acts as a tap, and an empty list sends nothing.
void StageHarness::swipeAt(const std::vector<Vec2>& designPoints, int finger) {
    if (designPoints.empty())
        return;
    touchDownAt(designPoints.front(), finger);
    for (std::size_t i = 1; i < designPoints.size(); ++i)
        touchMoveAt(designPoints[i], finger);
    touchUpAt(designPoints.back(), finger);
}

void StageHarness::tapAt(Vec2 designPoint, int finger) {
    touchDownAt(designPoint, finger);
    touchUpAt(designPoint, finger);
}

void StageHarness::pressBack() {
    Director::instance().eventDispatcher().dispatchKey(engine::Key::Back);
}

Node* StageHarness::findNode(const std::string& name) const {
    Node* root = Director::instance().runningScene();
    return root ? findInTree(root, name) : nullptr;
}

} // namespace tilecrest_test
