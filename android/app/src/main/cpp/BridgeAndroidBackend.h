#pragma once

#include "bridge/BridgeBackend.h"

// Bridge's backend in the Android app: forwards every operation to BridgeAndroid.
class BridgeAndroidBackend : public BridgeBackend {
public:
    void loginToFacebook(BridgeEvent* listener) override;
    bool isFacebookLoggedIn() override;
    void logoutFromFacebook() override;
    void fbFriendInvite(BridgeEvent* listener) override;
    void fbShare(BridgeEvent* listener) override;
    void fbLevelShare(BridgeEvent* listener, int level) override;
    void buyItem(const std::string& itemId, BridgeEvent* listener) override;
    void updateScore(int score) override;
    void showLeaderboard() override;
    // The Java side decides which address and page to open; the arguments are not passed on.
    void openEmail(const std::string& address) override;
    void openUrl(const std::string& url) override;
    void shareText(const std::string& text) override;
    void logEvent(const std::string& name) override;
    void vibrate(int milliseconds) override;
    void announce(const std::string& text) override;
    void replaceListener(const BridgeEvent* listener, BridgeEvent* replacement) override;
};
