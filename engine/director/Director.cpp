/*
 * Runs the game's frame loop, decides which scene is on stage and maps the design area to the
 * frame's pixels. stepFrame limits the elapsed time and calls runFrame, which swaps scenes,
 * advances timers, actions and a running transition, draws if something changed and then drains
 * the autorelease pool. Once a scene is running, a scene change is only noted when asked for and
 * carried out at the start of the next frame. The size setters refuse sizes that are not positive,
 * and the conversions are worked out from the stored sizes on each call.
 */
#include "engine/director/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() {
    // Make sure the pool outlives the director: scenes released at exit may autorelease.
    AutoreleasePool::instance();
}

Director::~Director() {
    reset();
}

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        Log::error("Director: frame size must be positive; kept the previous one");
        return;
    }
    frameSize_ = pixels;
    // The layout size moves too, so the visible area follows the new shape; resizeFrame changes
    // only the frame and leaves the visible size as it was.
    layoutFrameSize_ = pixels;
    redrawRequested_ = true;
}

void Director::resizeFrame(Size pixels) {
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        Log::error("Director: frame size must be positive; kept the previous one");
        return;
    }
    frameSize_ = pixels;
    redrawRequested_ = true;
}

void Director::frameSizeChanged(Size pixels) {
    // The first valid size fixes the layout; a refused one leaves the flag false, so the next
    // report is again treated as the first.
    if (!frameSizeReported_) {
        setFrameSize(pixels);
        frameSizeReported_ = frameSize_ == pixels;
        return;
    }
    if (pixels == frameSize_)
        return;
    resizeFrame(pixels);
    if (frameSize_ == pixels)
        resizeStillFor_ = 0.0f;
}

void Director::settleResize(float dt) {
    if (resizeStillFor_ < 0.0f)
        return;
    resizeStillFor_ += dt;
    if (resizeStillFor_ < kResizeSettleSeconds)
        return;
    // Negative means no resize is being timed. It is set before the call-back so that a size
    // change reported from inside it starts a new wait.
    resizeStillFor_ = -1.0f;
    if (resizeEnded_)
        resizeEnded_(frameSize_);
}

void Director::setDesignResolution(Size designSize) {
    if (designSize.width <= 0.0f || designSize.height <= 0.0f) {
        Log::error("Director: design resolution must be positive; kept the previous one");
        return;
    }
    designSize_ = designSize;
    redrawRequested_ = true;
}

void Director::setTallestShape(float widthOverHeight) {
    // Negated so that NaN is refused as well.
    if (!(widthOverHeight > 0.0f)) {
        Log::error("Director: the tallest shape must be a positive width over height; kept the previous one");
        return;
    }
    tallestShape_ = widthOverHeight;
    redrawRequested_ = true;
}

Size Director::visibleSize() const {
    // Full design width; the height the frame's shape gives, from the design height up to the tallest.
    float height = designSize_.width * layoutFrameSize_.height / layoutFrameSize_.width;
    // With a design of 300x400 and a tallest shape of 0.5, a 600x1500 layout gives 750, cut to
    // 600; a 600x600 layout gives 300, raised to 400. The design height is applied last, so it
    // wins over the cap.
    if (tallestShape_ > 0.0f)
        height = std::min(height, designSize_.width / tallestShape_);
    return {designSize_.width, std::max(height, designSize_.height)};
}

float Director::frameScale() const {
    const Size visible = visibleSize();
    // The smaller ratio fits the whole visible area: 300x600 on a 600x1500 frame gives min(2, 2.5)
    // = 2.
    return std::min(frameSize_.width / visible.width, frameSize_.height / visible.height);
}

Rect Director::viewport() const {
    const Size visible = visibleSize();
    const float scale = frameScale();
    // Whole pixels, so text snapped to the pixel grid of the visible area stays on the frame's grid.
    const float width = std::min(frameSize_.width, std::round(visible.width * scale));
    // At that scale the area is 600x1200 and starts at y 150, which leaves 150 pixels above and
    // below.
    const float height = std::min(frameSize_.height, std::round(visible.height * scale));
    return {std::floor((frameSize_.width - width) * 0.5f), std::floor((frameSize_.height - height) * 0.5f),
            width, height};
}

Vec2 Director::frameToDesign(Vec2 framePixel) const {
    // Frame y grows downwards; the viewport's origin is its lower-left corner.
    const Rect area = viewport();
    const float scale = frameScale();
    // Not clamped: a pixel outside the viewport gives a point outside the visible area. On that
    // 600x1500 frame, pixel (0, 150) gives y = (1500 - 150 - 150) / 2 = 600, the top edge.
    return {(framePixel.x - area.minX()) / scale, (frameSize_.height - framePixel.y - area.minY()) / scale};
}

Vec2 Director::designToFrame(Vec2 designPoint) const {
    const Rect area = viewport();
    const float scale = frameScale();
    return {area.minX() + designPoint.x * scale, frameSize_.height - area.minY() - designPoint.y * scale};
}

bool Director::stepFrame(float elapsedSeconds) {
    // Written so that a NaN fails the test and gives no time.
    const float dt = elapsedSeconds > 0.0f ? std::min(elapsedSeconds, kLongestStep) : 0.0f;
    if (!animating_)
        return false;
    // Before runFrame, so that what the call-back changes can be drawn in this frame.
    settleResize(dt);
    const unsigned long drawnBefore = framesDrawn_;
    runFrame(dt);
    return framesDrawn_ != drawnBefore;
}

void Director::runFrame(float dt) {
    if (!animating_)
        return;
    dt = std::max(dt, 0.0f); // a clock that steps back must not run actions backwards
    applyPendingScene();
    time_ += dt;
    ++frameCount_;
    scheduler_.update(dt);
    actionManager_.update(dt);
    // Keep the transition alive through its step: finishing hands the stage to the incoming scene.
    if (auto* transition = dynamic_cast<Transition*>(runningScene_.get())) {
        const RefPtr<Scene> keepAlive(transition);
        transition->update(dt);
    }
    if (renderer_ && needsDrawing())
        drawScene();
    AutoreleasePool::instance().drain();
}

bool Director::needsDrawing() const {
    return redrawRequested_ || Node::changeCount() != changeCountDrawn_;
}

void Director::drawScene() {
    if (!renderer_)
        return;
    renderer_->renderFrame(*this, [this] {
        if (runningScene_)
            runningScene_->visit(*renderer_, Transform::identity());
        if (drawOverlay_)
            drawOverlay_(*renderer_);
    });
    // Read after the drawing, so node changes made while drawing do not ask for another frame.
    changeCountDrawn_ = Node::changeCount();
    redrawRequested_ = false;
    ++framesDrawn_;
}

bool Director::isIdle() const {
    return !pendingScene_ && !isInTransition() && actionManager_.isEmpty() && scheduler_.isEmpty() &&
           resizeStillFor_ < 0.0f;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::runWithScene: no scene given");
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::replaceScene: no scene given");
        return;
    }
    // Holds a reference, so the scene outlives this frame's pool drain; a second call before the
    // change replaces the first.
    pendingScene_ = scene;
}

Scene* Director::nextScene() const {
    return pendingScene_ ? pendingScene_.get() : runningScene_.get();
}

bool Director::isInTransition() const {
    return dynamic_cast<const Transition*>(runningScene_.get()) != nullptr;
}

void Director::applyPendingScene() {
    if (!pendingScene_)
        return;
    // Emptied before any scene method runs, so a replaceScene made from onExit or onEnter waits
    // for the next frame and is not lost.
    const RefPtr<Scene> next = std::move(pendingScene_);
    pendingScene_.reset();
    // A new change while a transition runs: let the transition end at once first.
    if (auto* transition = dynamic_cast<Transition*>(runningScene_.get()))
        finishTransition(transition->incoming());
    // Also true when the transition just ended brought in this very scene; without the test it
    // would exit and enter again.
    if (next == runningScene_)
        return;
    if (dynamic_cast<Transition*>(next.get())) {
        // The transition takes the running scene as the outgoing one when it enters; that scene
        // leaves the stage only when the transition is over.
        next->onEnter();
        runningScene_ = next;
        return;
    }
    const RefPtr<Scene> previous = runningScene_;
    if (previous && previous->isRunning())
        previous->onExit();
    runningScene_ = next;
    if (!next->isRunning())
        next->onEnter();
}

void Director::finishTransition(Scene* incoming) {
    const RefPtr<Scene> transition = runningScene_;
    if (!dynamic_cast<Transition*>(transition.get()))
        return;
    // The incoming scene gets its own reference before the transition exits and is let go, as the
    // transition may have held the last one.
    const RefPtr<Scene> next(incoming);
    if (transition->isRunning())
        transition->onExit();
    runningScene_ = next;
    if (next && !next->isRunning())
        next->onEnter();
}

void Director::reset() {
    // A transition is ended first so that its incoming scene becomes the running one and gets its
    // onExit below.
    if (auto* transition = dynamic_cast<Transition*>(runningScene_.get()))
        finishTransition(transition->incoming());
    if (runningScene_ && runningScene_->isRunning())
        runningScene_->onExit();
    runningScene_.reset();
    pendingScene_.reset();
    AutoreleasePool::instance().drain();
    actionManager_.clear();
    eventDispatcher_.removeAllListeners();
    eventDispatcher_.setTouchesEnabled(true);
    scheduler_ = Scheduler();
    // Releasing actions may free the last references to nodes and their call-backs.
    AutoreleasePool::instance().drain();
    frameSize_ = {1, 1};
    layoutFrameSize_ = {1, 1};
    frameSizeReported_ = false;
    resizeStillFor_ = -1.0f;
    resizeEnded_ = nullptr;
    designSize_ = {1, 1};
    tallestShape_ = 0.0f;
    barColor_ = Color4B::black();
    contentScaleFactor_ = 1.0f;
    frameInterval_ = 1.0f / 60.0f;
    animating_ = true;
    time_ = 0.0;
    frameCount_ = 0;
    framesDrawn_ = 0;
    redrawRequested_ = true;
    renderer_ = nullptr;
    drawOverlay_ = nullptr;
}

} // namespace engine
