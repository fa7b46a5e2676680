/*
 * Slides one scene over another and keeps both on stage meanwhile. Entering records the outgoing
 * scene and starts the incoming one, update() counts time and asks the director to finish, and
 * onExit() ends only the outgoing scene. Touch input is switched off on entry and back on at exit.
 */
#include "engine/director/Transition.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

#include <algorithm>

namespace engine {

Transition::Transition(float duration, Scene* incoming, From from)
    : duration_(std::max(duration, 0.0f)), from_(from), incoming_(incoming) {}

Transition* Transition::slideIn(float duration, Scene* incoming, From from) {
    if (!incoming) {
        Log::error("Transition::slideIn: no incoming scene");
        return nullptr;
    }
    auto* transition = new Transition(duration, incoming, from);
    transition->autorelease();
    return transition;
}

void Transition::onEnter() {
    Scene::onEnter();
    Director& director = Director::instance();
    outgoing_ = director.runningScene();
    director.eventDispatcher().setTouchesEnabled(false);
    // A scene that is already running must not be entered a second time.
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
        // Set before the call, so that nothing it triggers can finish the transition twice.
        finished_ = true;
        Director::instance().finishTransition(incoming_.get());
    }
}

void Transition::visit(Renderer& renderer, const Transform& parentTransform) {
    if (outgoing_)
        outgoing_->visit(renderer, parentTransform);
    // The incoming scene starts just outside the visible area and slides over the outgoing one.
    const float progress = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    const float distance = Director::instance().visibleSize().width * (1.0f - progress);
    // At 0.125 s of 0.5 s and a width of 800, distance is 600: the scene is drawn at -600 from the
    // left, +600 from the right.
    const float offset = from_ == From::Left ? -distance : distance;
    incoming_->visit(renderer, parentTransform * Transform::translation(offset, 0.0f));
}

} // namespace engine
