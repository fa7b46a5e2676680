#pragma once

// The player's own settings beside the sound: larger text, less motion, and vibration. Each is one
// stored flag, read from the store on every use so a change applies to whatever is built next:
//
//  - "LARGE_TEXT": labels 1.25 times larger where they still fit (off unless set);
//  - "REDUCED_MOTION": nothing bobs or pulses, slides become short fades, no star burst; while never
//    set, what the platform says the player asked for (a browser's prefers-reduced-motion);
//  - "VIBRATION_ON_OFF": a short vibration on a found word and a solved level (on unless set to off).
class Preferences {
public:
    static constexpr const char* largeTextKey = "LARGE_TEXT";
    static constexpr const char* reducedMotionKey = "REDUCED_MOTION";
    static constexpr const char* vibrationKey = "VIBRATION_ON_OFF";
    // How much larger text is drawn with large text on.
    static constexpr float largeTextScale = 1.25f;

    static bool largeText();
    static void setLargeText(bool on);
    static bool reducedMotion();
    static void setReducedMotion(bool on);
    static bool vibration();
    static void setVibration(bool on);

    // The platform's wish for reduced motion, used while the player has not chosen.
    static void setPlatformPrefersReducedMotion(bool prefers);
};
