#pragma once

#include <string>

// Receives the platform's answers to requests made through Bridge. Every operation has an empty body,
// so a listener overrides only the answers it waits for.
//
// A listener is not owned by the bridge. When it is destroyed it forgets itself, so an answer that
// arrives later is dropped instead of reaching a dead object.
class BridgeEvent {
public:
    virtual ~BridgeEvent();

    // A Facebook login attempt has ended, whether it succeeded or not; ask Bridge::isFacebookLoggedIn.
    virtual void onFacebookLoginCallback() {}
    // The invite dialog has closed; `count` friends were invited (less than 1: nothing was sent).
    virtual void onFriendInviteCallback(int /*count*/) {}
    // A share dialog has closed.
    virtual void onFbShare(bool /*success*/) {}
    // A purchase completed; `itemId` is the store item that was bought.
    virtual void onPurchaseSuccess(const std::string& /*itemId*/) {}
    // A purchase failed or was cancelled.
    virtual void onPurchaseFailed(const std::string& /*reason*/) {}
};
