/*
 * Builds the desktop backend and hands it to Bridge.
 */
#include "DesktopBridge.h"

#include "DesktopBridgeBackend.h"
#include "DesktopRunner.h"

#include "bridge/Bridge.h"

#include <memory>
#include <string>

void installDesktopBridge(bool fakePlatform, DesktopRunner& runner) {
    // Both callbacks keep a reference to `runner`, which must outlive their last call.
    Bridge::setBackend(std::make_unique<DesktopBridgeBackend>(
        fakePlatform, [&runner](const std::string& link) { runner.openLink(link); },
        [&runner](const std::string& text) { runner.showPlatformNotice(text); }));
}
