// Must not compile: core is the bottom of the engine.
#include "engine/scene/Node.h"
