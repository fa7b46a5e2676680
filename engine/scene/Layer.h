#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A plain container the size of the design area. Positioned by its lower-left corner whatever its
// anchor, scaled about its anchor (which defaults to the centre).
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
    // Set-up shared by the factories of subclasses; false when it fails.
    bool initLayer();
};

} // namespace engine
