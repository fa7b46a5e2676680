/*
 * Passes each press to the one current listener; setting a new one replaces it, an empty one
 * silences it.
 */
#include "state/PressWitness.h"

#include <utility>

void PressWitness::setListener(Listener newListener) {
    listener() = std::move(newListener);
}

void PressWitness::pressed(const engine::Node& widget) {
    if (listener())
        listener()(widget);
}

PressWitness::Listener& PressWitness::listener() {
    static Listener current;
    return current;
}
