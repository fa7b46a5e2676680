#pragma once

#include "desktop/DesktopBridgeBackend.h"

// The desktop's answers, plus what only a page has: the Vibration API and the page's live region,
// which the player's screen reader reads out.
class WebBridgeBackend : public DesktopBridgeBackend {
public:
    using DesktopBridgeBackend::DesktopBridgeBackend;

    void vibrate(int milliseconds) override;
    void announce(const std::string& text) override;
};
