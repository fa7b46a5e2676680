// Must not compile: the platform services sit below drawing.
#include "engine/render/GlRenderer.h"
