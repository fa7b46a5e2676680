#pragma once

#include "engine/core/Color.h"

// The colours that more than one part of the game paints with, each defined once as bytes. Shapes are
// filled with fill(), which gives the same floats as the bytes over 255. The fills that carry white
// text are dark enough for it to stand out 3:1 (the contrast check measures every text on screen).
class Palette {
public:
    // Found words, revealed letters and the buttons that go ahead ("PLAY LEVEL", "CONTINUE").
    static constexpr engine::Color3B green{27, 140, 27};
    // The buttons that share on or invite from Facebook, and "RATE US".
    static constexpr engine::Color3B facebookBlue{59, 89, 152};
    // A toggle that is on.
    static constexpr engine::Color3B toggleGreen{13, 155, 50};
    // The hint count's circles and the buttons that lead to more hints, in white text.
    static constexpr engine::Color3B hintAmber{214, 120, 0};
    // The hint packs of the store, in dark text.
    static constexpr engine::Color3B packAmber{255, 168, 0};
    // The XP circles.
    static constexpr engine::Color3B xpPurple{198, 37, 196};
    // Custom boards, and ending one.
    static constexpr engine::Color3B purple{193, 37, 191};
    // The "?" button, and the buttons that rate the game or show the leaderboard.
    static constexpr engine::Color3B orange{220, 123, 18};
    // The DAILY button: an orange dark enough under its white caption and gloss (3:1).
    static constexpr engine::Color3B dailyOrange{190, 84, 0};
    // The "?" on the orange button.
    static constexpr engine::Color4B orangeInk{70, 38, 0, 255};
    // The close buttons of the panels.
    static constexpr engine::Color3B closeRed{255, 44, 44};
    // The settings panel, and the cross of a toggle that is off.
    static constexpr engine::Color4B plum{61, 46, 53, 255};
    // The game scene's header and the tutorial's overlay over it, and the level title and the
    // tutorial's text on them.
    static constexpr engine::Color4B gameHeader{71, 20, 23, 255};
    static constexpr engine::Color4B gameTitle{255, 149, 130, 255};
    // The headings of the custom board setup and of the end of the levels.
    static constexpr engine::Color4B headingPink{255, 166, 209, 255};

    // `colour` as a shape fill of opacity `alpha`.
    static constexpr engine::Color4F fill(engine::Color3B colour, float alpha = 1.0f) {
        return {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, alpha};
    }
};
