#pragma once

#include "engine/action/ActionManager.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Renderer;
class Scene;
class Transition;

// The one stage manager: screen model, running scene, engine clock and frame loop.
//
// Screen model. Everything is laid out in the visible area, a rectangle of design points whose
// lower-left corner is (0, 0). It is always as wide as the design resolution (640 points for this
// game), so nothing laid out across the width is ever squeezed, and it takes the frame's shape, kept
// between the design shape and the tallest shape allowed: a frame taller than the design area gets a
// taller visible area (layout that follows the visible height spreads out), while a frame wider than
// the design shape, or taller than the tallest one, shows the visible area scaled to fit and centred,
// with bars in the bar colour on the two other sides. Nothing is ever cropped.
//
// setFrameSize chooses the visible size for a frame; resizeFrame fits the same visible size into a new
// frame (a window resized under a running game), so scenes laid out for it are never cropped or squashed.
// Runners report every size the platform gives through frameSizeChanged, which holds the policy.
class Director {
public:
    static Director& instance();

    // --- screen ---
    // A frame to lay the game out for: the visible size follows its shape.
    void setFrameSize(Size pixels);
    // The frame changed size under a running game: the visible size stays, the bars take the difference.
    void resizeFrame(Size pixels);
    // The platform's frame has this size now (a window opened or resized, a phone turned, a browser bar
    // shown). The first size lays the game out (setFrameSize); later ones only resize (resizeFrame), and
    // once the frame has kept its size for kResizeSettleSeconds the resize has ended and the
    // resize-ended handler runs.
    void frameSizeChanged(Size pixels);
    static constexpr float kResizeSettleSeconds = 0.3f;
    // Runs when a resize has ended, with the frame's size: the place for the game to lay the scene on
    // stage out again for the new shape (setFrameSize(frame) makes the visible size follow it). Empty
    // for none: the scene keeps its layout between bars.
    void setResizeEndedHandler(std::function<void(Size frame)> handler) { resizeEnded_ = std::move(handler); }
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size designSize);
    Size designSize() const { return designSize_; }
    // The tallest visible shape, width over height (e.g. 9 / 21); taller frames are letterboxed.
    void setTallestShape(float widthOverHeight);
    Size visibleSize() const;
    // Always (0, 0): the visible area starts at the origin of the design space.
    Vec2 visibleOrigin() const { return {}; }
    // Pixels of the frame per design point.
    float frameScale() const;
    // Where the visible area lies in the frame, in whole pixels, origin at the frame's lower-left corner.
    Rect viewport() const;
    // The colour of the bars beside the visible area.
    void setBarColor(Color4B color) { barColor_ = color; }
    Color4B barColor() const { return barColor_; }
    // Art pixels per design point of the loaded pictures (content scale factor).
    void setContentScaleFactor(float factor) {
        contentScaleFactor_ = factor;
        redrawRequested_ = true;
    }
    float contentScaleFactor() const { return contentScaleFactor_; }
    // A frame pixel (origin top-left, y down, as windows report) to design points (origin bottom-left).
    Vec2 frameToDesign(Vec2 framePixel) const;
    Vec2 designToFrame(Vec2 designPoint) const;

    // --- frame loop ---
    // The longest step of engine time one frame may take: after a stall (a dragged window, a tab or an
    // app in the background, a debugger) animations resume where they were instead of jumping to their end.
    static constexpr float kLongestStep = 0.1f;
    // The frame step every runner takes once per turn of its platform's loop: `elapsedSeconds` of real
    // time since the last step, clamped to 0..kLongestStep (a clock that stepped back, or a NaN, gives a
    // step without time); a resize that has settled ends; then runFrame. True when the frame was drawn
    // and the platform should show it; a frame with nothing new is not drawn, and the platform keeps
    // showing the last one.
    bool stepFrame(float elapsedSeconds);
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float frameInterval() const { return frameInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame: scene change if one is pending, timers, actions, transitions, then drawing (when a
    // renderer is set and the picture changed), then the autorelease pool is drained. Does nothing
    // while stopped.
    void runFrame(float dt);
    // Whether the next frame would show something new: a node changed since the last frame drawn, the
    // screen model changed, the renderer is new or a redraw was asked for.
    bool needsDrawing() const;
    // The next frame is drawn whatever changed (a window that lost its picture), and drawn whole.
    void requestRedraw() { redrawRequested_ = true; }
    bool redrawRequested() const { return redrawRequested_; }
    // Draws the running scene through the renderer now, changed or not.
    void drawScene();
    // Frames drawn so far; frames with nothing new to show are not drawn.
    unsigned long framesDrawn() const { return framesDrawn_; }
    // Nothing waits on the clock: no pending scene, transition, action, timer or resize to end. Until input
    // arrives, further frames can change nothing.
    bool isIdle() const;
    // Engine time advanced by runFrame so far, seconds.
    double time() const { return time_; }
    unsigned long frameCount() const { return frameCount_; }

    // --- scenes ---
    // Shows the first scene; it enters the stage at once. With a scene already running, replaces it.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame. `scene` may be a Transition.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return runningScene_.get(); }
    // The scene that will be shown after a pending replace, else the running one.
    Scene* nextScene() const;
    bool isInTransition() const;
    // Called by transitions when they are over.
    void finishTransition(Scene* incoming);

    // --- services ---
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    EventDispatcher& eventDispatcher() { return eventDispatcher_; }
    // The renderer that runFrame draws with; null means no drawing (tests without a GPU).
    void setRenderer(Renderer* renderer) {
        renderer_ = renderer;
        redrawRequested_ = true;
    }
    Renderer* renderer() const { return renderer_; }
    // Draws the platform's own pictures (notices) over the running scene in every frame drawn, outside
    // every scene; empty for none. The platform asks for a redraw when they change.
    void setOverlay(std::function<void(Renderer&)> drawOverlay) {
        drawOverlay_ = std::move(drawOverlay);
        redrawRequested_ = true;
    }

    // Ends the running scene and drops every scene, timer, action and listener: back to a fresh state.
    void reset();

private:
    Director();
    ~Director();
    void applyPendingScene();
    void settleResize(float dt);

    // A unit square until the runner sets the frame and the application its design area.
    Size frameSize_{1, 1};
    // The frame the visible size was chosen for (setFrameSize), kept through resizeFrame.
    Size layoutFrameSize_{1, 1};
    // Whether the platform has reported a frame size since the last reset.
    bool frameSizeReported_ = false;
    // Seconds the frame has kept its size since a resize; negative while no resize is under way.
    float resizeStillFor_ = -1.0f;
    std::function<void(Size)> resizeEnded_;
    Size designSize_{1, 1};
    float tallestShape_ = 0.0f; // width over height; 0 means no limit
    Color4B barColor_ = Color4B::black();
    float contentScaleFactor_ = 1.0f;
    float frameInterval_ = 1.0f / 60.0f;
    bool animating_ = true;
    double time_ = 0.0;
    unsigned long frameCount_ = 0;
    unsigned long framesDrawn_ = 0;
    std::uint64_t changeCountDrawn_ = 0;
    bool redrawRequested_ = true;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> pendingScene_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    Renderer* renderer_ = nullptr;
    std::function<void(Renderer&)> drawOverlay_;
};

} // namespace engine
