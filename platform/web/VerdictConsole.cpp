#include "scenes/GameScene.h"

#include <emscripten/emscripten.h>

// What the game made of the last finished trace, as the desktop's `verdict` script command prints it
// ("word", "other-spot", ..., "none" before any): for the browser tests, from the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tilecrest_verdict() {
    return GameScene::lastVerdict().c_str();
}
