/*
 * Tracks the target without retaining it; null means not running.
 */
#include "engine/action/Action.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

} // namespace engine
