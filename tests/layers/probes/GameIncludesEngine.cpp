// Must compile: the game sees its own headers and every engine module.
#include "engine/director/Director.h"
#include "engine/render/GlRenderer.h"
#include "state/SaveData.h"
