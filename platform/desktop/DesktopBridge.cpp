/*
 * Builds the desktop backend, connects its links, notices and text sharing to the runner, and
 * hands it to Bridge.
 */
#include "DesktopBridge.h"

#include "DesktopBridgeBackend.h"
#include "DesktopRunner.h"

#include "bridge/Bridge.h"

#include <memory>
#include <string>

void installDesktopBridge(bool fakePlatform, DesktopRunner& runner) {
    // The callbacks keep a reference to `runner`, so it must outlive every call made through the
    // backend.
    auto backend = std::make_unique<DesktopBridgeBackend>(
        fakePlatform, [&runner](const std::string& link) { runner.openLink(link); },
        [&runner](const std::string& text) { runner.showPlatformNotice(text); });
    backend->setTextSharer([&runner](const std::string& text) -> std::string {
        return runner.copyToClipboard(text) ? "Copied: paste it anywhere to share."
                                            : "The text could not be copied on this computer.";
    });
    Bridge::setBackend(std::move(backend));
}
