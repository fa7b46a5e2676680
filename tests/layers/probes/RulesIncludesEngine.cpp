// Must not compile: the rules are plain C++, with no engine in them.
#include "engine/core/Vec2.h"
