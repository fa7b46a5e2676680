#pragma once

#include "engine/action/TimedAction.h"

namespace engine {

// Scales the target from its scale at start to (scaleX, scaleY).
class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    Action* clone() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : TimedAction(duration), endX_(scaleX), endY_(scaleY) {}
    void apply(float progress) override;

private:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

} // namespace engine
