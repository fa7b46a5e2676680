package com.quillmark.tilecrest;

import java.util.ArrayList;
import java.util.List;

// Test double of the app's NativeBridge: same package, method names and signatures. It writes down
// every call it gets, answers isFacebookLoggedIn from a switch the test sets, and lets the test call
// the native answers the way the app's Java side does.
public final class NativeBridge {
    static {
        // The test program links the native code in and exports it under this library name.
        System.loadLibrary("tilecrest_bridge_test");
    }

    private static final List<String> calls = new ArrayList<>();
    private static boolean loggedIn = false;

    private NativeBridge() {}

    private static void record(String call) {
        calls.add(call);
    }

    // --- what the game calls ---
    public static void loginToFacebook() { record("loginToFacebook"); }
    public static boolean isFacebookLoggedIn() {
        record("isFacebookLoggedIn");
        return loggedIn;
    }
    public static void logoutFromFacebook() { record("logoutFromFacebook"); }
    public static void fbFriendInvite() { record("fbFriendInvite"); }
    public static void fbShare() { record("fbShare"); }
    public static void fbLevelShare(int level) { record("fbLevelShare " + level); }
    public static void buyItem(String itemId) { record("buyItem " + itemId); }
    public static void updateScore(int score) { record("updateScore " + score); }
    public static void vibrate(int milliseconds) { record("vibrate " + milliseconds); }
    public static void announce(String text) { record("announce " + text); }
    public static void showLeaderboard() { record("showLeaderboard"); }
    public static void contactus() { record("contactus"); }
    public static void rateus() { record("rateus"); }
    public static void logEvent(String name) {
        record("logEvent " + name);
        if (name.equals(throwingEvent))
            throw new IllegalStateException("analytics service unavailable");
    }
    public static void initializeIAP(String key) { record("initializeIAP " + key); }

    // --- the answers, implemented by the game ---
    public static native void onFacebookLoginCallback();
    public static native void onFriendInviteCallback(int count);
    public static native void onFbShare(boolean success);

    // --- for the test ---
    // Every call since the last take, one per line, and forgets them.
    public static String takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }
    public static void setLoggedIn(boolean value) { loggedIn = value; }
    // logEvent throws for this name, as a broken service would.
    public static final String throwingEvent = "Throw Please";
}
