#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that slides a new scene in over the outgoing one, then hands the stage to the new scene.
// Touches are held off while it runs. The incoming scene enters the stage when the transition starts;
// the outgoing scene leaves when it ends.
class Transition : public Scene {
public:
    enum class From { Left, Right };

    static Transition* slideIn(float duration, Scene* incoming, From from);

    Scene* incoming() const { return incoming_.get(); }
    Scene* outgoing() const { return outgoing_.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentTransform) override;

protected:
    Transition(float duration, Scene* incoming, From from);

private:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    From from_ = From::Right;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    bool finished_ = false;
};

} // namespace engine
