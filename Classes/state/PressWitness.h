#pragma once

#include <functional>

namespace engine {
class Node;
}

// Tells one listener which widget each press landed on: a button, toggle or letter tile taking a press,
// or an icon within reach of the finger. The desktop runner's invariant checker listens, to catch a
// press on something the player could not see; without a listener nothing happens.
class PressWitness {
public:
    using Listener = std::function<void(const engine::Node& widget)>;

    static void setListener(Listener listener);
    static void pressed(const engine::Node& widget);

private:
    static Listener& listener();
};
