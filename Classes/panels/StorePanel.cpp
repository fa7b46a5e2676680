/*
 * Lays out the store pop-up, sends its purchases and Facebook requests through Bridge, and turns
 * the answers into stored hints. Every request passes through waitForPlatform, and every callback
 * starts with platformAnswered, so the touch gate and the waiting flag change together. The two
 * static functions do the crediting on SaveData alone; the callbacks around them then update the
 * buttons, the parent's hint display and the panel. If the panel leaves the scene with a request
 * still out, onExit passes the listening on to LateStoreAnswers.
 */
#include "panels/StorePanel.h"

#include "bridge/Bridge.h"
#include "hints/IHint.h"
#include "panels/LateStoreAnswers.h"
#include "rules/Economy.h"
#include "state/Palette.h"
#include "state/SaveData.h"
#include "state/VisibleArea.h"
#include "widgets/CircleButton.h"
#include "widgets/RoundRectButton.h"
#include "widgets/WidgetParts.h"

#include "engine/action/Callback.h"
#include "engine/action/Delay.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/StoreBatch.h"
#include "engine/scene/Sprite.h"

using engine::Color4F;
using engine::Size;
using engine::Vec2;

// The order matters: pack i takes the i-th position in initOptions and the i-th hint amount from
// Economy. The captions are plain text, so a changed amount in Economy needs its caption changed
// here too.
const std::array<StorePanel::HintPack, 5> StorePanel::hintPacks{{
    {"25", "com.quillmark.hints25", Economy::hintPacks[0], "Store Buy1 Started", "Store Buy1 Done"},
    {"50", "com.quillmark.hints50", Economy::hintPacks[1], "Store Buy2 Started", "Store Buy2 Done"},
    {"100", "com.quillmark.hints100", Economy::hintPacks[2], "Store Buy3 Started", "Store Buy3 Done"},
    {"200", "com.quillmark.hints200", Economy::hintPacks[3], "Store Buy4 Started", "Store Buy4 Done"},
    {"500", "com.quillmark.hints500", Economy::hintPacks[4], "Store Buy5 Started", "Store Buy5 Done"},
}};

namespace {

const Color4F packPressed{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

StorePanel* StorePanel::create() {
    return engine::initOrRelease(new StorePanel(), &StorePanel::initOptions);
}

bool StorePanel::initOptions() {
    const float width = VisibleArea::getWidth(500);
    const float height = VisibleArea::getPanelHeight(600);
    if (!initFrame(Size(width, height)))
        return false;

    // A missing image only leaves its decoration out; the store is still built and usable.
    if (engine::Sprite* titleBar = engine::Sprite::createWithFrame("dialog_title_bg.png")) {
        const Size barSize = titleBar->contentSize();
        // Each axis is scaled separately, so the bar gets the computed size whatever the
        // proportions of its image.
        titleBar->setScale(VisibleArea::getWidth(250) / barSize.width,
                           VisibleArea::getPanelHeight(98.5f) / barSize.height);
        // The point 60% up the bar sits on the panel's top edge, so 40% of the bar stands out
        // above it.
        titleBar->setAnchorPoint({0.5f, 0.6f});
        titleBar->setPosition(width / 2, height);
        panel_->addChild(titleBar);
    }
    if (engine::Sprite* storeIcon = engine::Sprite::createWithFrame("store_icon.png")) {
        storeIcon->setAnchorPoint({0.45f, 0.7f});
        storeIcon->setPosition(width / 2, height);
        panel_->addChild(storeIcon);
    }

    // Three packs on the top row, two centred under them.
    const float topRow = height - VisibleArea::getPanelHeight(140);
    const float bottomRow = height - VisibleArea::getPanelHeight(270);
    // Neighbours in both rows are 140 design points apart, and the buttons are 120 wide, which
    // leaves a gap of 20. The entries are matched to hintPacks by index.
    const std::array<Vec2, 5> centres{{
        {width / 2 - VisibleArea::getWidth(140), topRow},
        {width / 2, topRow},
        {width / 2 + VisibleArea::getWidth(140), topRow},
        {width / 2 - VisibleArea::getWidth(70), bottomRow},
        {width / 2 + VisibleArea::getWidth(70), bottomRow},
    }};
    const int packSize = static_cast<int>(VisibleArea::getWidth(120));
    for (std::size_t i = 0; i < hintPacks.size(); ++i) {
        CircleButton* button = CircleButton::create(packSize, Palette::fill(Palette::packAmber), packPressed);
        button->setName(std::string("pack") + hintPacks[i].caption);
        button->setAsStoreText(hintPacks[i].caption);
        button->setPosition(centres[i]);
        panel_->addChild(button);
        // The press handler keeps this reference after the loop has ended; that works because it
        // points into the static table, not to a local copy.
        const HintPack& pack = hintPacks[i];
        takePanelPresses(button, button->pressWith([this, &pack] {
            WidgetParts::playButtonSound();
            buy(pack);
        }));
        packButtons_[i] = button;
    }

    const Size buttonSize(VisibleArea::getWidth(400), VisibleArea::getPanelHeight(100));
    inviteButton_ = addPanelButton(
        buttonSize, Palette::fill(Palette::facebookBlue), Palette::fill(Palette::facebookBlue),
        "INVITE FRIENDS", 30, "Get +25 Hints for free", Vec2(width / 2, VisibleArea::getPanelHeight(180)));
    inviteButton_->setName("inviteButton");
    shareButton_ = addPanelButton(buttonSize, Palette::fill(Palette::facebookBlue),
                                  Palette::fill(Palette::facebookBlue), "SHARE ON FACEBOOK", 23,
                                  "Get +25 Hints for free", Vec2(width / 2, VisibleArea::getPanelHeight(70)));
    shareButton_->setName("shareButton");
    // A reward once given leaves its button disabled, which takes no press.
    takeButtonPresses(inviteButton_, [this] {
        WidgetParts::playButtonSound();
        startFacebookAction(FacebookAction::Invite);
    });
    takeButtonPresses(shareButton_, [this] {
        WidgetParts::playButtonSound();
        startFacebookAction(FacebookAction::Share);
    });

    finishFrame();
    return true;
}

// The flags are read again at each opening because a reward can be credited without this panel: by
// the other scene's store, or by an answer that came after a scene was left.
void StorePanel::open() {
    SaveData* saveData = SaveData::getInstance();
    if (saveData->inviteFb.asBool())
        inviteButton_->disable();
    else
        inviteButton_->enable();
    if (saveData->shareFb.asBool())
        shareButton_->disable();
    else
        shareButton_->enable();
    openFrame("Store Open");
}

// Nothing is credited here; that waits for onPurchaseSuccess. The gate closes before the request
// goes out, so an answer arriving during the call would still leave it open.
void StorePanel::buy(const HintPack& pack) {
    waitForPlatform();
    Bridge::buyItem(pack.itemId, this);
    Bridge::logEvent(pack.pressEvent);
}

// With a login already in place the request goes out at once. Otherwise the login goes first, and
// onFacebookLoginCallback picks the action up again.
void StorePanel::startFacebookAction(FacebookAction action) {
    waitForPlatform();
    if (Bridge::isFacebookLoggedIn()) {
        sendFacebookRequest(action);
        return;
    }
    // Stored before the login starts, because the login callback has no argument to say which
    // button it was for.
    pendingFacebookAction_ = action;
    Bridge::loginToFacebook(this);
    Bridge::logEvent(action == FacebookAction::Invite ? "Store FB Invite Login" : "Store FB Share Login");
}

void StorePanel::sendFacebookRequest(FacebookAction action) {
    if (action == FacebookAction::Invite) {
        Bridge::fbFriendInvite(this);
        Bridge::logEvent("Store FB Invite Started");
    } else {
        Bridge::fbShare(this);
        Bridge::logEvent("Store FB Share Started");
    }
}

// The flag records that the gate was closed by this panel, which is how onExit knows that it has
// to open it. It is not a counter: one answer ends the wait, however often this was called.
void StorePanel::waitForPlatform() {
    waitingForPlatform_ = true;
    engine::Director::instance().eventDispatcher().setTouchesEnabled(false);
}

void StorePanel::platformAnswered() {
    waitingForPlatform_ = false;
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
}

void StorePanel::onFacebookLoginCallback() {
    // Opens the gate first, so that a failed or refused login leaves the store usable.
    platformAnswered();
    if (!Bridge::isFacebookLoggedIn())
        return;
    // Logged in: the request the login was for follows once the platform's login screen has gone.
    waitForPlatform();
    // Copied into the delayed callback, which then doesn't depend on the member keeping its value
    // until the delay is over.
    const FacebookAction action = pendingFacebookAction_;
    // The gate stays closed through the delay and the request after it; the invite or share answer
    // opens it.
    runAction(engine::Sequence::create(
        {engine::Delay::create(afterLoginDelay),
         engine::Callback::create([this, action] { sendFacebookRequest(action); })}));
}

void StorePanel::onFriendInviteCallback(int count) {
    platformAnswered();
    // Only whether anyone was invited counts: one friend or ten earn the same single reward.
    if (count <= 0) {
        Bridge::logEvent("Store FB Invite Cancelled");
        return;
    }
    giveFacebookReward(SaveData::getInstance()->inviteFb, inviteButton_, "Store FB Invite Done");
}

void StorePanel::onFbShare(bool success) {
    platformAnswered();
    if (!success) {
        Bridge::logEvent("Store FB Share Cancelled");
        return;
    }
    giveFacebookReward(SaveData::getInstance()->shareFb, shareButton_, "Store FB Share Done");
}

bool StorePanel::giveFacebookRewardOnce(StoredValue& given, const std::string& doneEvent) {
    if (given.asBool())
        return false;
    // Marked as given and credited in one store write: never lost, never given twice.
    engine::StoreBatch batch;
    // On a stored value, asTrue() and asInt(value) write, while asBool() and asInt() read. Both
    // writes must stay inside the batch's lifetime, which lasts until the function returns. A
    // player with 40 hints ends with 65 and the flag set.
    given.asTrue();
    SaveData* saveData = SaveData::getInstance();
    saveData->currentHintCount.asInt(
        Economy::credit(saveData->currentHintCount.asInt(), Economy::facebookReward));
    Bridge::logEvent(doneEvent);
    return true;
}

void StorePanel::giveFacebookReward(StoredValue& given, RoundRectButton* button,
                                    const std::string& doneEvent) {
    // A repeated answer stops here, with the button and the hint display left as they are.
    if (!giveFacebookRewardOnce(given, doneEvent))
        return;
    button->disable();
    refreshParentHints();
}

// Finds the pack by its item id, as that is all the answer carries. Buying the 100 pack with 40
// hints stores 140. No record of the purchase is kept, so each call credits again: call it once
// per purchase.
bool StorePanel::creditPurchase(const std::string& itemId) {
    for (const HintPack& pack : hintPacks) {
        if (itemId == pack.itemId) {
            SaveData* saveData = SaveData::getInstance();
            saveData->currentHintCount.asInt(Economy::credit(saveData->currentHintCount.asInt(), pack.hints));
            Bridge::logEvent(pack.successEvent);
            return true;
        }
    }
    engine::Log::warning("StorePanel: a purchase of the unknown item \"" + itemId + "\" credits nothing");
    return false;
}

void StorePanel::onPurchaseSuccess(const std::string& itemId) {
    platformAnswered();
    creditPurchase(itemId);
    // Refreshed after the credit and before closing, so the parent already shows the new count
    // when the store goes away. The other answers leave the store open.
    refreshParentHints();
    close();
}

// Every failure is logged as a cancellation, whatever its reason, and the store stays open for
// another try.
void StorePanel::onPurchaseFailed(const std::string& /*reason*/) {
    platformAnswered();
    Bridge::logEvent("Store Buy Cancelled");
}

// The parent is looked up at each call, so the panel keeps no pointer to it. A missing parent or
// one without IHint costs only the display update: the hints are already stored.
void StorePanel::refreshParentHints() {
    if (auto* owner = dynamic_cast<IHint*>(parent()))
        owner->updateHint();
    else
        engine::Log::error("StorePanel: the store's parent must show the hint count (IHint)");
}

void StorePanel::onExit() {
    // A scene left while a request is out (the back key works with the gate closed) must not leave the
    // next screens without touches, nor lose what the answer brings.
    if (waitingForPlatform_) {
        // Also clears the flag, so a later onExit without a new request hands nothing over.
        platformAnswered();
        Bridge::handOverListener(this, &LateStoreAnswers::instance());
    }
    PopupPanel::onExit();
}
