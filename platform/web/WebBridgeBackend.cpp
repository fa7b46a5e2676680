/*
 * Forwards vibration and announcements straight to the page's JavaScript functions.
 */
#include "WebBridgeBackend.h"

#include "WebPage.h"

void WebBridgeBackend::vibrate(int milliseconds) {
    js_vibrate(milliseconds);
}

void WebBridgeBackend::announce(const std::string& text) {
    js_announce(text.c_str());
}
