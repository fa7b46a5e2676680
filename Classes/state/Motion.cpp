/*
 * Asks Preferences at each call, so a changed setting applies from the next one.
 */
#include "state/Motion.h"

#include "state/Preferences.h"

float Motion::slide(float seconds) {
    return Preferences::reducedMotion() ? 0.0f : seconds;
}

bool Motion::showy() {
    return !Preferences::reducedMotion();
}
