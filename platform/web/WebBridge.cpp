#include "WebBridge.h"

#include "WebBridgeBackend.h"
#include "WebPage.h"

#include "bridge/Bridge.h"

#include <memory>
#include <string>

void installWebBridge() {
    auto openLink = [](const std::string& link) { js_open_link(link.c_str()); };
    auto tellPlayer = [](const std::string& text) { js_show_notice(text.c_str()); };
    Bridge::setBackend(
        std::make_unique<WebBridgeBackend>(false, openLink, tellPlayer, DesktopBridgeBackend::inThisBrowser));
}
