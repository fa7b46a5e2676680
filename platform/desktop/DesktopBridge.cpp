#include "DesktopBridge.h"

#include "DesktopBridgeBackend.h"
#include "bridge/Bridge.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <memory>
#include <string>

void installDesktopBridge(bool fakePlatform) {
    auto openLink = [](const std::string& link) {
        if (SDL_OpenURL(link.c_str()) != 0)
            engine::Log::warning("Cannot open " + link + ": " + SDL_GetError());
    };
    Bridge::setBackend(std::make_unique<DesktopBridgeBackend>(fakePlatform, openLink));
}
