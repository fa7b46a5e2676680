/*
 * Forwards each static Bridge call to the single backend held in installedBackend, which
 * setBackend fills and replaces. Requests that take a listener fetch the backend through
 * backendFor, which logs a warning when there is none; the other calls test the pointer themselves
 * and end silently without one. Listener changes go the same way, because the backend, not this
 * code, keeps track of who receives the next answer.
 */
#include "bridge/Bridge.h"

#include "bridge/BridgeBackend.h"

#include "engine/core/Log.h"

#include <string>

namespace {

// Owned; lives to the end of the process like the game's other singletons. Destroying it at exit
// could run after the engine objects it uses are gone.
BridgeBackend* installedBackend = nullptr;

// A request that expects an answer can never be answered without a backend; say so, since the screen
// that asked will wait.
BridgeBackend* backendFor(const char* request) {
    // The request is dropped, not queued: installing a backend later does not replay it. Callers
    // still have to test the result, which is null after the warning.
    if (!installedBackend)
        engine::Log::warning(std::string("Bridge: no platform backend; ") + request + " is not answered");
    return installedBackend;
}

} // namespace

void Bridge::loginToFacebook(BridgeEvent* listener) {
    if (BridgeBackend* backend = backendFor("loginToFacebook"))
        backend->loginToFacebook(listener);
}

// Without a backend the test stops at the pointer and reports false, so a caller sees the same as
// for a player who is logged out.
bool Bridge::isFacebookLoggedIn() {
    return installedBackend && installedBackend->isFacebookLoggedIn();
}

void Bridge::logoutFromFacebook() {
    if (installedBackend)
        installedBackend->logoutFromFacebook();
}

void Bridge::fbFriendInvite(BridgeEvent* listener) {
    if (BridgeBackend* backend = backendFor("fbFriendInvite"))
        backend->fbFriendInvite(listener);
}

void Bridge::fbShare(BridgeEvent* listener) {
    if (BridgeBackend* backend = backendFor("fbShare"))
        backend->fbShare(listener);
}

void Bridge::fbLevelShare(BridgeEvent* listener, int level) {
    if (BridgeBackend* backend = backendFor("fbLevelShare"))
        backend->fbLevelShare(listener, level);
}

void Bridge::buyItem(const std::string& itemId, BridgeEvent* listener) {
    if (BridgeBackend* backend = backendFor("buyItem"))
        backend->buyItem(itemId, listener);
}

void Bridge::updateScore(int score) {
    if (installedBackend)
        installedBackend->updateScore(score);
}

void Bridge::showLeaderboard() {
    if (installedBackend)
        installedBackend->showLeaderboard();
}

void Bridge::openEmail(const std::string& address) {
    if (installedBackend)
        installedBackend->openEmail(address);
}

void Bridge::openUrl(const std::string& url) {
    if (installedBackend)
        installedBackend->openUrl(url);
}

void Bridge::shareText(const std::string& text) {
    if (installedBackend)
        installedBackend->shareText(text);
}

void Bridge::logEvent(const std::string& name) {
    if (installedBackend)
        installedBackend->logEvent(name);
}

void Bridge::vibrate(int milliseconds) {
    if (installedBackend)
        installedBackend->vibrate(milliseconds);
}

void Bridge::announce(const std::string& text) {
    if (installedBackend)
        installedBackend->announce(text);
}

// The new backend is in place before the old one is deleted, so a Bridge call made while the old
// one is being destroyed reaches its successor and not a half-destroyed object. Null works too:
// release() then gives null and the pointer is simply emptied.
void Bridge::setBackend(std::unique_ptr<BridgeBackend> backend) {
    BridgeBackend* previous = installedBackend;
    installedBackend = backend.release();
    delete previous;
}

BridgeBackend* Bridge::backend() {
    return installedBackend;
}

// Forgetting is a hand-over to nobody, so the backend has one operation to get right for both
// cases.
void Bridge::forgetListener(const BridgeEvent* listener) {
    handOverListener(listener, nullptr);
}

void Bridge::handOverListener(const BridgeEvent* listener, BridgeEvent* replacement) {
    if (installedBackend)
        installedBackend->replaceListener(listener, replacement);
}
