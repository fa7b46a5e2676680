/*
 * Reads and writes the player's settings as stored flags, keeping a choice never made apart from
 * one switched off.
 */
#include "state/Preferences.h"

#include "state/StoredValue.h"

namespace {

// Held in memory only, so it has to be set again at each launch.
bool platformPrefersReducedMotion = false;

void store(const char* key, bool on) {
    StoredValue value(key);
    if (on)
        value.asTrue();
    else
        value.asFalse();
}

} // namespace

bool Preferences::largeText() {
    return StoredValue(largeTextKey).asBool();
}

void Preferences::setLargeText(bool on) {
    store(largeTextKey, on);
}

bool Preferences::reducedMotion() {
    StoredValue value(reducedMotionKey);
    // An explicit "off" from the player wins over a platform that asks for less motion.
    return value.isEmpty() ? platformPrefersReducedMotion : value.asBool();
}

void Preferences::setReducedMotion(bool on) {
    store(reducedMotionKey, on);
}

bool Preferences::vibration() {
    StoredValue value(vibrationKey);
    return value.isEmpty() || value.asBool();
}

void Preferences::setVibration(bool on) {
    store(vibrationKey, on);
}

void Preferences::setPlatformPrefersReducedMotion(bool prefers) {
    platformPrefersReducedMotion = prefers;
}
