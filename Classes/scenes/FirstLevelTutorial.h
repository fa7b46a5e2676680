#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>

class SaveData;
namespace engine {
class ColorLayer;
class Label;
class Node;
} // namespace engine

// The first level's tutorial in the game scene, given once while "SHOW_HELP" is set. Step 0, as the
// board is dealt: an overlay ("helpOverlay") slides down from the header saying how to trace, and the
// board and the hint panel move down under it. Step 1, after the first trace: the overlay covers the
// board with the rules and "TAP HERE TO CONTINUE", the board and the hint panel move back, and
// "SHOW_HELP" is cleared. Step 100: a tap on the overlay has sent it away (the overlay takes the presses
// on it at step 1, so nothing under it hears them). The overlay is the scene's
// child; the tutorial only steers it and the nodes it moves, which live as long as the scene.
class FirstLevelTutorial {
public:
    // Whether the first level has still to give its tutorial: the stored level is the first one and
    // "SHOW_HELP" is set.
    static bool isDue(SaveData& saveData);

    // Step 0 over `scene`, moving `board` and `hints`; nothing is shown unless the tutorial is due in
    // level play.
    void start(SaveData& saveData, engine::Node* scene, engine::Node* board, engine::Node* hints);
    // After start(), in a scene made again from the one `from` runs in: the rules that covered the
    // board there (step 1) cover it here too, already in place, until a tap sends them away.
    void carryOn(const FirstLevelTutorial& from);
    // A trace has ended while the tutorial is due: the next step.
    void traceEnded();
    // Slides the overlay off the top of the scene (step 100).
    void dismiss();

    std::int32_t step() const { return step_; }

private:
    void showStep();
    // The overlay with the step 0 text, over the top of the scene, taking the presses on it at step 1.
    void makeOverlay();
    // The rules of step 1 in the overlay's text.
    void showRules();

    SaveData* saveData_ = nullptr;
    engine::Node* scene_ = nullptr;
    engine::Node* board_ = nullptr;
    engine::Node* hints_ = nullptr;
    engine::ColorLayer* overlay_ = nullptr;
    engine::Label* label_ = nullptr;
    std::int32_t step_ = 0;
};
