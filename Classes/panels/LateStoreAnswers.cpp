/*
 * Credits what the platform reports when no store panel is left to hear it, using StorePanel's
 * static functions, so no store has to exist.
 */
#include "panels/LateStoreAnswers.h"

#include "bridge/Bridge.h"
#include "panels/StorePanel.h"
#include "state/SaveData.h"

#include "engine/core/Log.h"

LateStoreAnswers& LateStoreAnswers::instance() {
    static LateStoreAnswers answers;
    return answers;
}

void LateStoreAnswers::onFriendInviteCallback(int count) {
    // A count of zero or less means no invite went out, so nothing is credited or flagged.
    if (count > 0)
        StorePanel::giveFacebookRewardOnce(SaveData::getInstance()->inviteFb, "Store FB Invite Done");
}

void LateStoreAnswers::onFbShare(bool success) {
    if (success)
        StorePanel::giveFacebookRewardOnce(SaveData::getInstance()->shareFb, "Store FB Share Done");
}

// The item id alone decides what is credited.
void LateStoreAnswers::onPurchaseSuccess(const std::string& itemId) {
    engine::Log::info("Store: the purchase of " + itemId + " completed after the store had closed");
    StorePanel::creditPurchase(itemId);
}

void LateStoreAnswers::onPurchaseFailed(const std::string& /*reason*/) {
    Bridge::logEvent("Store Buy Cancelled");
}
