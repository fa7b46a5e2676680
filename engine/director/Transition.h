#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that slides a new scene in over the outgoing one (or fades the outgoing one out through
// black and the new one in), then hands the stage to the new scene. Touches are held off while it runs. The
// incoming scene enters the stage when the transition starts; the outgoing scene leaves when it ends.
class Transition : public Scene {
public:
    enum class From { Left, Right };
    enum class Style { Slide, Fade };

    static Transition* slideIn(float duration, Scene* incoming, From from);
    // For players who asked for less motion: nothing moves, the screen dims and brightens again.
    static Transition* fade(float duration, Scene* incoming);

    Scene* incoming() const { return incoming_.get(); }
    Style style() const { return style_; }
    Scene* outgoing() const { return outgoing_.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentTransform) override;

protected:
    Transition(float duration, Scene* incoming, Style style, From from);

private:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    Style style_ = Style::Slide;
    From from_ = From::Right;
    // The black drawn over the scenes while a fade runs.
    RefPtr<ColorLayer> shade_;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    bool finished_ = false;
};

} // namespace engine
