/*
 * Builds a backend on the desktop's answers whose link, notice and share actions are lambdas
 * calling the page's JavaScript, then hands it to Bridge.
 */
#include "WebBridge.h"

#include "WebBridgeBackend.h"
#include "WebPage.h"

#include "bridge/Bridge.h"

#include <memory>
#include <string>

void installWebBridge() {
    auto openLink = [](const std::string& link) { js_open_link(link.c_str()); };
    auto tellPlayer = [](const std::string& text) { js_show_notice(text.c_str()); };
    auto backend =
        std::make_unique<WebBridgeBackend>(false, openLink, tellPlayer, DesktopBridgeBackend::inThisBrowser);
    // The page's share sheet where the browser has one, else its clipboard.
    backend->setTextSharer([](const std::string& text) -> std::string {
        return js_share_text(text.c_str()) ? "" : "Copied: paste it anywhere to share.";
    });
    // The sharer is set before this line because the move leaves the local pointer without a
    // backend.
    Bridge::setBackend(std::move(backend));
}
