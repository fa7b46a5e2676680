#include "state/Languages.h"

#include "engine/core/Log.h"

#include <string>

Languages* Languages::getInstance() {
    static Languages* instance = new Languages();
    return instance;
}

void Languages::init(int language) {
    // English is the only language: its texts are in the code and its content files are the defaults.
    if (language != 0)
        engine::Log::warning("Language " + std::to_string(language) + " is not available; using English");
}
