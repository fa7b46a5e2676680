#pragma once

#include <string>

class BridgeEvent;

// The Android side of the bridge: every operation calls one static method of the app's Java class
// NativeBridge through JNI, and the Java side answers through the native methods of NativeBridge and
// IapAndroid (defined in BridgeAndroid.cpp), which call `callEvent`.
//
// When the Java class or method cannot be found (no VM, or a build without the Java side) a call does
// nothing and isFacebookLoggedIn is false. Calls are made, and must be answered, on the engine's main
// thread.
class BridgeAndroid {
public:
    // Java class paths of the app's side.
    static constexpr const char* nativeBridgeClass = "com/quillmark/tilecrest/NativeBridge";
    static constexpr const char* iapClass = "com/quillmark/tilecrest/IapAndroid";

    // The listener of the most recent request that expects an answer; not owned. Replaced by every
    // such request, cleared only when that listener is destroyed.
    static BridgeEvent* callEvent;

    static void loginToFacebook(BridgeEvent* listener);
    static bool isFacebookLoggedIn();
    static void logoutFromFacebook();
    static void fbFriendInvite(BridgeEvent* listener);
    static void fbShare(BridgeEvent* listener);
    static void fbLevelShare(BridgeEvent* listener, int level);
    static void buyItem(const std::string& itemId, BridgeEvent* listener);
    static void updateScore(int score);
    static void showLeaderboard();
    // The Java side opens its own contact mail and rate page, so the address is not passed on.
    static void contactUs();
    static void rateUs();
    static void vibrate(int milliseconds);
    static void announce(const std::string& text);
    // The system's share sheet for a line of text.
    static void shareText(const std::string& text);
    static void logEvent(const std::string& name);
    // Hands the billing public key to the Java purchase service; called when it starts (onIapInit).
    static void initIAP(const std::string& key);
};
