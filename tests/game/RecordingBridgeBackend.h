/*
 * Stands in for the platform behind the bridge, turning each call into an entry that a test can
 * look up. Calls passed to record() become one string, the method's name followed by its argument
 * if there is one, and may also set the listener. Log events, vibrations and announcements go to
 * lists of their own and leave the listener alone.
 */
#pragma once

#include "bridge/BridgeBackend.h"

#include <algorithm>
#include <string>
#include <vector>

// A platform for game tests: writes down every request and event, answers nothing by itself (the test
// answers through `listener`) and says logged in when told to.
class RecordingBridgeBackend : public BridgeBackend {
public:
    void loginToFacebook(BridgeEvent* requester) override { record("loginToFacebook", requester); }
    bool isFacebookLoggedIn() override { return loggedIn; }
    void logoutFromFacebook() override { record("logoutFromFacebook"); }
    void fbFriendInvite(BridgeEvent* requester) override { record("fbFriendInvite", requester); }
    void fbShare(BridgeEvent* requester) override { record("fbShare", requester); }
    void fbLevelShare(BridgeEvent* requester, int level) override {
        record("fbLevelShare " + std::to_string(level), requester);
    }
    void buyItem(const std::string& itemId, BridgeEvent* requester) override {
        record("buyItem " + itemId, requester);
    }
    void updateScore(int score) override { record("updateScore " + std::to_string(score)); }
    void showLeaderboard() override { record("showLeaderboard"); }
    void openEmail(const std::string& address) override { record("openEmail " + address); }
    void openUrl(const std::string& url) override { record("openUrl " + url); }
    void shareText(const std::string& text) override { record("shareText " + text); }
    void logEvent(const std::string& name) override { events.push_back(name); }
    void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    void announce(const std::string& text) override { announcements.push_back(text); }
    // Swaps only while `current` is still the listener, so an object that has since been displaced
    // cannot disturb its successor. A null replacement clears the listener.
    void replaceListener(const BridgeEvent* current, BridgeEvent* replacement) override {
        if (listener == current)
            listener = replacement;
    }

    bool logged(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    int timesLogged(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // Matches the whole entry, argument included: fbLevelShare with level 3 is found as
    // "fbLevelShare 3", not by the method's name alone.
    bool requested(const std::string& request) const {
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }

    // Set by the test alone; login and logout requests don't change it.
    bool loggedIn = false;
    BridgeEvent* listener = nullptr;
    std::vector<std::string> requests;
    std::vector<std::string> events;
    std::vector<int> vibrations;
    std::vector<std::string> announcements;

private:
    // A call without a requester keeps the earlier listener, so an answer still awaited can be
    // delivered.
    void record(const std::string& request, BridgeEvent* requester = nullptr) {
        requests.push_back(request);
        if (requester)
            listener = requester;
    }
};
