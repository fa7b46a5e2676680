#pragma once

// Carries out the answer of the resume panel; implemented by the scene the panel is a child of (the home
// scene).
class IResumeCustomGameSliderOwner {
public:
    virtual ~IResumeCustomGameSliderOwner() = default;
    // `choice` is one of ResumeCustomGameSlider's answers: resumeAnswer, endAnswer or moreHintsAnswer.
    virtual void onResumeCustomGameAction(int choice) = 0;
};
