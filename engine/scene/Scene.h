#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree that the director shows. Its content size is the design size.
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

} // namespace engine
