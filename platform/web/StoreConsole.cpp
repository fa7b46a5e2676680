#include "engine/platform/KeyValueStore.h"

#include <emscripten/emscripten.h>

// Sets a stored value from the page's script, as the desktop's `set-store` does: for the browser
// tests, and for anyone mending a saved game from the browser's console. The store then writes its
// file, which the runner copies to the browser's storage at once, as after every write.
extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_store_set(const char* key, const char* value) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setString(key, value);
    store.flush();
}
