/*
 * Plays a timed change between two scenes while standing in as the running scene itself. onEnter
 * learns the outgoing scene from the director, update counts up the time, and visit turns that
 * time into a picture by drawing the two scenes itself. When the time is up, update gives the
 * incoming scene to the director; onExit takes the outgoing one off the stage and opens touches
 * again.
 */
#include "engine/director/Transition.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A negative duration becomes 0, which visit draws as already complete and the first update ends.
Transition::Transition(float duration, Scene* incoming, Style style, From from)
    : duration_(std::max(duration, 0.0f)), style_(style), from_(from), incoming_(incoming) {}

Transition* Transition::slideIn(float duration, Scene* incoming, From from) {
    if (!incoming) {
        Log::error("Transition::slideIn: no incoming scene");
        return nullptr;
    }
    auto* transition = new Transition(duration, incoming, Style::Slide, from);
    transition->autorelease();
    return transition;
}

Transition* Transition::fade(float duration, Scene* incoming) {
    if (!incoming) {
        Log::error("Transition::fade: no incoming scene");
        return nullptr;
    }
    // A fade never reads the direction; From::Right only fills the parameter.
    auto* transition = new Transition(duration, incoming, Style::Fade, From::Right);
    transition->autorelease();
    return transition;
}

void Transition::onEnter() {
    Scene::onEnter();
    Director& director = Director::instance();
    // Has to run while the director still reports the old scene, as the outgoing scene is learned
    // nowhere else.
    outgoing_ = director.runningScene();
    director.eventDispatcher().setTouchesEnabled(false);
    if (!incoming_->isRunning())
        incoming_->onEnter();
}

void Transition::onExit() {
    if (outgoing_ && outgoing_->isRunning())
        outgoing_->onExit();
    outgoing_.reset();
    finished_ = true;
    Director::instance().eventDispatcher().setTouchesEnabled(true);
    Scene::onExit();
}

void Transition::update(float dt) {
    if (finished_)
        return;
    elapsed_ += dt;
    noteChange(); // the slide moves every frame
    if (elapsed_ >= duration_) {
        // Set before the call, so an update reached from inside it returns at once and the scene
        // is handed over only once.
        finished_ = true;
        Director::instance().finishTransition(incoming_.get());
    }
}

void Transition::visit(Renderer& renderer, const Transform& parentTransform) {
    const float progress = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    if (style_ == Style::Fade) {
        // The first half darkens the outgoing scene to black, the second brightens the incoming one.
        Scene* shown = progress < 0.5f ? outgoing_.get() : incoming_.get();
        if (shown)
            shown->visit(renderer, parentTransform);
        if (!shade_)
            shade_ = ColorLayer::create(Color4B{0, 0, 0, 255});
        if (shade_) {
            shade_->setContentSize(Director::instance().visibleSize());
            // Full black falls at the half, exactly where the scenes are swapped, which hides the
            // cut. With 0.125 s of 0.5 s gone, progress is 0.25, darkness 0.5 and the opacity 128.
            const float darkness = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
            shade_->setOpacity(static_cast<std::uint8_t>(std::lround(darkness * 255.0f)));
            shade_->visit(renderer, parentTransform);
        }
        return;
    }
    if (outgoing_)
        outgoing_->visit(renderer, parentTransform);
    // The incoming scene starts just outside the visible area and slides over the outgoing one.
    const float distance = Director::instance().visibleSize().width * (1.0f - progress);
    // At progress 0.25 and a visible width of 640, the incoming scene stands at +480 when it comes
    // from the right and at -480 from the left.
    const float offset = from_ == From::Left ? -distance : distance;
    incoming_->visit(renderer, parentTransform * Transform::translation(offset, 0.0f));
}

} // namespace engine
