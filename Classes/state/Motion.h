#pragma once

// How the game moves for the player who asked for less motion (Preferences::reducedMotion): slides
// jump to their end, and what moves only for show (bobbing, pulsing, the star burst) is left out.
class Motion {
public:
    // The seconds a slide of `seconds` takes: none with reduced motion.
    static float slide(float seconds);
    // Whether what moves only for show may run.
    static bool showy();
};
