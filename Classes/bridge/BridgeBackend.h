#pragma once

#include <string>

class BridgeEvent;

// One platform's implementation of the Bridge operations (Android's Java side, the desktop). Bridge
// forwards every call to the installed backend.
//
// Contract for the operations that take a listener: the listener becomes the one that receives the
// next answers, replacing any earlier one, and every such request is answered exactly once, also on
// failure or cancellation, on the engine's main thread; answers go to the listener of the most recent
// request.
class BridgeBackend {
public:
    virtual ~BridgeBackend() = default;

    virtual void loginToFacebook(BridgeEvent* listener) = 0;
    virtual bool isFacebookLoggedIn() = 0;
    virtual void logoutFromFacebook() = 0;
    virtual void fbFriendInvite(BridgeEvent* listener) = 0;
    virtual void fbShare(BridgeEvent* listener) = 0;
    virtual void fbLevelShare(BridgeEvent* listener, int level) = 0;
    virtual void buyItem(const std::string& itemId, BridgeEvent* listener) = 0;
    virtual void updateScore(int score) = 0;
    virtual void showLeaderboard() = 0;
    virtual void openEmail(const std::string& address) = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void shareText(const std::string& text) = 0;
    virtual void logEvent(const std::string& name) = 0;
    // A platform without a vibrator or a screen reader does nothing.
    virtual void vibrate(int /*milliseconds*/) {}
    virtual void announce(const std::string& /*text*/) {}

    // If `listener` is the one that receives the next answers, `replacement` receives them instead
    // (nothing, when it is null: `listener` is being destroyed).
    virtual void replaceListener(const BridgeEvent* listener, BridgeEvent* replacement) = 0;
};
