/*
 * Answers the game's platform requests on a desktop. A request records its listener and leaves its
 * answer with courier_, a node used only for its timer, so the reply comes from the scheduler and
 * not from inside the call. With fakePlatform_ the answers report success; without it they report
 * failure, and the player is also told what is missing. Links and shared text skip this path and
 * go straight to the callbacks given by the owner, or only to the log.
 */
#include "DesktopBridgeBackend.h"

#include "bridge/BridgeEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <utility>

using engine::Log;

DesktopBridgeBackend::DesktopBridgeBackend(bool fakePlatform, LinkOpener openLink, PlayerNotice tellPlayer,
                                           MissingServices missing)
    : fakePlatform_(fakePlatform), openLink_(std::move(openLink)), tellPlayer_(std::move(tellPlayer)),
      missing_(missing), courier_(engine::Node::create()) {
    // The node is entered by hand here, and the destructor makes the matching onExit call.
    courier_->onEnter();
}

DesktopBridgeBackend::~DesktopBridgeBackend() {
    // Destroying the courier drops the answers still pending; they capture this object.
    courier_->onExit();
}

// The settle step runs before the callback, so a listener that asks isFacebookLoggedIn() from
// inside it sees the new state.
void DesktopBridgeBackend::loginToFacebook(BridgeEvent* listener) {
    tellUnavailable(missing_.facebook);
    // The attempt ends, and the state changes, whether or not a listener is still there.
    request(
        listener, "Facebook login", [](BridgeEvent& current) { current.onFacebookLoginCallback(); },
        [this] { loggedIn_ = fakePlatform_; });
}

bool DesktopBridgeBackend::isFacebookLoggedIn() {
    return loggedIn_;
}

void DesktopBridgeBackend::logoutFromFacebook() {
    loggedIn_ = false;
}

void DesktopBridgeBackend::fbFriendInvite(BridgeEvent* listener) {
    tellUnavailable(missing_.facebook);
    // Without a working platform the listener still gets its callback, with 0 invited, so a caller
    // waiting for the answer is not left hanging.
    const int invited = fakePlatform_ ? fakeInvitedFriends : 0;
    request(listener, "friend invite",
            [invited](BridgeEvent& current) { current.onFriendInviteCallback(invited); });
}

void DesktopBridgeBackend::fbShare(BridgeEvent* listener) {
    tellUnavailable(missing_.facebook);
    const bool shared = fakePlatform_;
    request(listener, "share", [shared](BridgeEvent& current) { current.onFbShare(shared); });
}

void DesktopBridgeBackend::fbLevelShare(BridgeEvent* listener, int level) {
    tellUnavailable(missing_.facebook);
    const bool shared = fakePlatform_;
    request(listener, "share of level " + std::to_string(level),
            [shared](BridgeEvent& current) { current.onFbShare(shared); });
}

void DesktopBridgeBackend::buyItem(const std::string& itemId, BridgeEvent* listener) {
    tellUnavailable(missing_.purchases);
    if (fakePlatform_) {
        request(listener, "purchase of " + itemId,
                [itemId](BridgeEvent& current) { current.onPurchaseSuccess(itemId); });
    } else {
        request(listener, "purchase of " + itemId,
                [](BridgeEvent& current) { current.onPurchaseFailed("There is no store on the desktop"); });
    }
}

void DesktopBridgeBackend::updateScore(int score) {
    Log::info("Leaderboard: score " + std::to_string(score));
}

void DesktopBridgeBackend::showLeaderboard() {
    Log::info("Leaderboard: not available on the desktop");
    tellUnavailable(missing_.leaderboard);
}

void DesktopBridgeBackend::openEmail(const std::string& address) {
    open("mailto:" + address);
}

void DesktopBridgeBackend::openUrl(const std::string& url) {
    open(url);
}

void DesktopBridgeBackend::shareText(const std::string& text) {
    Log::info("Bridge: share \"" + text + "\"");
    // With the fake platform the text is only logged, and the clipboard is left alone.
    if (fakePlatform_ || !shareText_)
        return;
    const std::string notice = shareText_(text);
    // An empty text from the sharer means there is nothing to tell the player.
    if (tellPlayer_ && !notice.empty())
        tellPlayer_(notice);
}

void DesktopBridgeBackend::logEvent(const std::string& name) {
    Log::info("Analytics event: " + name);
}

void DesktopBridgeBackend::announce(const std::string& text) {
    Log::info("Announced: " + text);
}

// Acts only if `listener` is still the current one, so an object that has been superseded cannot
// disturb its successor. The pointer is not owned: a listener that goes away while an answer is
// pending must be replaced first, and a null replacement makes that answer be dropped.
void DesktopBridgeBackend::replaceListener(const BridgeEvent* listener, BridgeEvent* replacement) {
    if (listener_ == listener)
        listener_ = replacement;
}

void DesktopBridgeBackend::request(BridgeEvent* listener, const std::string& what,
                                   std::function<void(BridgeEvent&)> answer, std::function<void()> settle) {
    // There is one slot for all requests, and it is read when an answer runs. If a second request
    // names another listener before the first is answered, both answers go to the second listener.
    listener_ = listener;
    Log::debug("Bridge: " + what + " requested");
    // A new key per request: each one is answered once, none replaces another.
    ++pendingAnswers_;
    courier_->scheduleOnce(
        [this, what, answer = std::move(answer), settle = std::move(settle)] {
            // The count goes down before any callback, so it is right even when the answer is
            // dropped or the listener makes a new request from inside it.
            --pendingAnswers_;
            if (settle)
                settle();
            if (!listener_) {
                Log::warning("Bridge: answer to the " + what + " arrived with no listener; dropped");
                return;
            }
            answer(*listener_);
        },
        0.0f, "answer " + std::to_string(nextAnswer_++));
}

void DesktopBridgeBackend::open(const std::string& link) {
    // The fake platform never leaves the game, so scripted runs open no browser or mail program.
    if (fakePlatform_ || !openLink_) {
        Log::info("Bridge: would open " + link);
        return;
    }
    Log::info("Bridge: opening " + link);
    openLink_(link);
}

void DesktopBridgeBackend::tellUnavailable(const char* text) {
    // The fake platform stays quiet because it answers as if the service were there.
    if (!fakePlatform_ && tellPlayer_)
        tellPlayer_(text);
}
