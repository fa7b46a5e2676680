#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

#include <emscripten/emscripten.h>

#include <string>

// Sets a stored value from the page's script, as the desktop's `set-store` does: for the browser
// tests, and for anyone mending a saved game from the browser's console. The store then writes its
// file, which the runner copies to the browser's storage at once, as after every write.
extern "C" EMSCRIPTEN_KEEPALIVE void tilecrest_store_set(const char* key, const char* value) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Before the saved games are read, the value would be dropped when they are.
    if (!store.isOpen()) {
        engine::Log::error("The store is not open yet: " + std::string(key) + " not set");
        return;
    }
    store.setString(key, value);
    store.flush();
}
