#pragma once

#include "bridge/BridgeEvent.h"

#include <string>

// Takes the platform's answers to store requests whose store has gone: the player may leave a scene
// while a purchase, an invite or a share is out (the back key works with the touch gate closed). A paid
// pack or an earned reward is still credited, so nothing the player was given is lost.
class LateStoreAnswers : public BridgeEvent {
public:
    // The one that outlives every store; a store hands its outstanding request over to it.
    static LateStoreAnswers& instance();

    void onFriendInviteCallback(int count) override;
    void onFbShare(bool success) override;
    void onPurchaseSuccess(const std::string& itemId) override;
    void onPurchaseFailed(const std::string& reason) override;
};
