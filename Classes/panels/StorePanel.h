#pragma once

#include "bridge/BridgeEvent.h"
#include "panels/PopupPanel.h"

#include <array>
#include <string>

class IHint;
class StoredValue;

// The pop-up store: five hint packs bought through the platform's purchase service, and 25 free hints
// once each for inviting Facebook friends and for sharing the game. The home scene and the game scene
// each keep one as a hidden child; the parent must implement IHint, which the store calls after every
// change to the hint count.
//
// While a platform request is out, the store closes the touch gate (the dispatcher's) so no
// screen takes touches; every answer opens it again.
class StorePanel : public PopupPanel, public BridgeEvent {
public:
    struct HintPack {
        const char* caption;
        const char* itemId;
        int hints;
        const char* pressEvent;
        const char* successEvent;
    };
    static const std::array<HintPack, 5> hintPacks;
    // Time between a successful login and the request it was for, so the platform's login screen is gone.
    static constexpr float afterLoginDelay = 1.1f;

    static StorePanel* create();

    // Adds the pack bought as `itemId` to the stored hint count and logs its event; false (logged) for
    // an unknown item.
    static bool creditPurchase(const std::string& itemId);
    // The Facebook reward that the stored flag `given` records: credited and `doneEvent` logged, in one
    // store write, unless it was given already; false then. It is given once per installation, even if
    // the platform answers twice.
    static bool giveFacebookRewardOnce(StoredValue& given, const std::string& doneEvent);

    // Shows the store, with the Facebook buttons whose reward was already given disabled.
    void open() override;

    void onFacebookLoginCallback() override;
    void onFriendInviteCallback(int count) override;
    void onFbShare(bool success) override;
    void onPurchaseSuccess(const std::string& itemId) override;
    void onPurchaseFailed(const std::string& reason) override;

    void onExit() override;

protected:
    StorePanel() = default;
    bool initOptions();

    std::string closeEvent() const override { return "Store Close"; }

private:
    enum class FacebookAction { Invite = 0, Share = 1 };

    void buy(const HintPack& pack);
    void startFacebookAction(FacebookAction action);
    // Sends the invite or share request (the user is logged in).
    void sendFacebookRequest(FacebookAction action);
    void waitForPlatform();
    void platformAnswered();
    // giveFacebookRewardOnce, then `button` disabled and the parent's display refreshed.
    void giveFacebookReward(StoredValue& given, RoundRectButton* button, const std::string& doneEvent);
    void refreshParentHints();

    std::array<CircleButton*, 5> packButtons_{};
    RoundRectButton* inviteButton_ = nullptr;
    RoundRectButton* shareButton_ = nullptr;
    FacebookAction pendingFacebookAction_ = FacebookAction::Invite;
    bool waitingForPlatform_ = false;
};
