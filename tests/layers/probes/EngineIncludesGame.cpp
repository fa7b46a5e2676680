// Must not compile: the engine knows nothing of the game.
#include "state/SaveData.h"
