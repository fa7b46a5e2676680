/*
 * Lets the game reach the static functions of BridgeAndroid through the virtual BridgeBackend
 * interface. The object holds no state of its own: the current listener lives in
 * BridgeAndroid::callEvent, which requests set on their way through and replaceListener changes
 * directly.
 */
#include "BridgeAndroidBackend.h"

#include "BridgeAndroid.h"

void BridgeAndroidBackend::loginToFacebook(BridgeEvent* listener) {
    BridgeAndroid::loginToFacebook(listener);
}

bool BridgeAndroidBackend::isFacebookLoggedIn() {
    return BridgeAndroid::isFacebookLoggedIn();
}

void BridgeAndroidBackend::logoutFromFacebook() {
    BridgeAndroid::logoutFromFacebook();
}

void BridgeAndroidBackend::fbFriendInvite(BridgeEvent* listener) {
    BridgeAndroid::fbFriendInvite(listener);
}

void BridgeAndroidBackend::fbShare(BridgeEvent* listener) {
    BridgeAndroid::fbShare(listener);
}

void BridgeAndroidBackend::fbLevelShare(BridgeEvent* listener, int level) {
    BridgeAndroid::fbLevelShare(listener, level);
}

void BridgeAndroidBackend::buyItem(const std::string& itemId, BridgeEvent* listener) {
    BridgeAndroid::buyItem(itemId, listener);
}

void BridgeAndroidBackend::updateScore(int score) {
    BridgeAndroid::updateScore(score);
}

void BridgeAndroidBackend::showLeaderboard() {
    BridgeAndroid::showLeaderboard();
}

void BridgeAndroidBackend::openEmail(const std::string& /*address*/) {
    BridgeAndroid::contactUs();
}

// Whatever URL comes in, the call ends in the same Java method, so it cannot be used to open a
// page of the caller's choice.
void BridgeAndroidBackend::openUrl(const std::string& /*url*/) {
    BridgeAndroid::rateUs();
}

void BridgeAndroidBackend::shareText(const std::string& text) {
    BridgeAndroid::shareText(text);
}

void BridgeAndroidBackend::logEvent(const std::string& name) {
    BridgeAndroid::logEvent(name);
}

void BridgeAndroidBackend::vibrate(int milliseconds) {
    BridgeAndroid::vibrate(milliseconds);
}

void BridgeAndroidBackend::announce(const std::string& text) {
    BridgeAndroid::announce(text);
}

// Changes the slot only while it still holds `listener`. If A makes a request and then B does,
// replacing A leaves B in place; a null replacement for B empties the slot, and later answers are
// dropped.
void BridgeAndroidBackend::replaceListener(const BridgeEvent* listener, BridgeEvent* replacement) {
    if (BridgeAndroid::callEvent == listener)
        BridgeAndroid::callEvent = replacement;
}
