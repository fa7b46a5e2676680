// Must not compile: the rules know no other part of the game.
#include "scenes/GameScene.h"
