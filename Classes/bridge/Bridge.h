#pragma once

#include <memory>
#include <string>

class BridgeBackend;
class BridgeEvent;

// The one door from the game to the platform's social, store, leaderboard and analytics services.
// All operations are static and platform-neutral; each is carried out by the installed backend
// (BridgeAndroidBackend in the app, DesktopBridgeBackend on the desktop).
//
// Operations that take a listener expect an answer: it arrives later, on the engine's main thread, at
// the listener of the most recent request (see BridgeEvent). Without a backend every operation does
// nothing (a request that expects an answer logs a warning) and isFacebookLoggedIn is false.
class Bridge {
public:
    static void loginToFacebook(BridgeEvent* listener);
    static bool isFacebookLoggedIn();
    static void logoutFromFacebook();
    static void fbFriendInvite(BridgeEvent* listener);
    static void fbShare(BridgeEvent* listener);
    static void fbLevelShare(BridgeEvent* listener, int level);
    static void buyItem(const std::string& itemId, BridgeEvent* listener);
    static void updateScore(int score);
    static void showLeaderboard();
    // The support address and the store page; a platform may open its own instead.
    static void openEmail(const std::string& address);
    static void openUrl(const std::string& url);
    // Hands a line of text to the platform's way of sharing it (a share sheet, else the clipboard).
    static void shareText(const std::string& text);
    // One analytics event, named after the screen and the action ("Store Open").
    static void logEvent(const std::string& name);
    // A short vibration where the device has one (the caller asks the player's setting first).
    static void vibrate(int milliseconds);
    // Words for the player's screen reader, read out politely after what it is saying ("COW found").
    static void announce(const std::string& text);

    // Installs the platform's backend, replacing (and destroying) the previous one; null removes it.
    static void setBackend(std::unique_ptr<BridgeBackend> backend);
    static BridgeBackend* backend();
    // Called by a listener that is going away.
    static void forgetListener(const BridgeEvent* listener);
    // Answers still due to `listener` go to `replacement` instead (one that outlives it).
    static void handOverListener(const BridgeEvent* listener, BridgeEvent* replacement);
};
