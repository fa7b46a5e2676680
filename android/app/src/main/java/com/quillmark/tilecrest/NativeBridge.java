package com.quillmark.tilecrest;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;

// The Java half of the game's platform bridge. The native library calls the static methods below by
// name and signature (they must not change, and must not block: they run on the rendering thread), and
// this class answers through the native methods at the end.
//
// Rules for answers:
//  - every request that expects one (loginToFacebook, fbFriendInvite, fbShare, fbLevelShare, buyItem)
//    is answered exactly once, also when it fails or is cancelled, or the screen that asked waits for
//    ever;
//  - answers are delivered on the rendering thread (queueEvent), never on the UI thread or a network
//    thread: the game changes its scene at once when it gets one.
//
// Facebook, the leaderboard and analytics need services whose SDKs are not part of this project. Until
// one is integrated (see the INTEGRATION POINT notes), its requests answer as failed: not logged in, no
// friends invited, nothing shared.
public final class NativeBridge {
    private static final String TAG = "Tilecrest";

    private static Activity activity;
    private static TilecrestSurfaceView surfaceView;

    private NativeBridge() {}

    static void attach(Activity hostActivity, TilecrestSurfaceView hostSurface) {
        activity = hostActivity;
        surfaceView = hostSurface;
    }

    static void detach(Activity hostActivity) {
        if (activity == hostActivity) {
            activity = null;
            surfaceView = null;
        }
    }

    // Runs `answer` on the rendering thread, after the current frame's work.
    static void answerOnRenderingThread(Runnable answer) {
        final TilecrestSurfaceView view = surfaceView;
        if (view != null)
            view.queueEvent(answer);
        else
            Log.w(TAG, "No game surface; an answer to the game was dropped");
    }

    private static void onUiThread(Runnable work) {
        final Activity host = activity;
        if (host != null)
            host.runOnUiThread(work);
    }

    // --- Facebook ---
    // INTEGRATION POINT (Facebook SDK): log in with LoginManager, then answer from its callback
    // (success, cancel and error alike) with onFacebookLoginCallback.
    public static void loginToFacebook() {
        answerOnRenderingThread(NativeBridge::onFacebookLoginCallback);
    }

    // INTEGRATION POINT (Facebook SDK): AccessToken.getCurrentAccessToken() that has not expired.
    public static boolean isFacebookLoggedIn() {
        return false;
    }

    // INTEGRATION POINT (Facebook SDK): LoginManager.logOut(). The game assumes the logout at once.
    public static void logoutFromFacebook() {}

    // INTEGRATION POINT (Facebook SDK): the app invite dialog; answer with the number of friends invited
    // (0 when cancelled).
    public static void fbFriendInvite() {
        answerOnRenderingThread(() -> onFriendInviteCallback(0));
    }

    // INTEGRATION POINT (Facebook SDK): the share dialog for the game's page; answer true when shared.
    public static void fbShare() {
        answerOnRenderingThread(() -> onFbShare(false));
    }

    // INTEGRATION POINT (Facebook SDK): the share dialog for "I solved level <level>".
    public static void fbLevelShare(int level) {
        answerOnRenderingThread(() -> onFbShare(false));
    }

    // --- store ---
    public static void buyItem(String itemId) {
        IapAndroid.purchase(itemId);
    }

    public static void initializeIAP(String key) {
        IapAndroid.setPublicKey(key);
    }

    // --- leaderboard ---
    // INTEGRATION POINT (games services SDK): submit the XP total to the leaderboard.
    public static void updateScore(int score) {
        Log.i(TAG, "Leaderboard score " + score + " (no leaderboard service configured)");
    }

    // INTEGRATION POINT (games services SDK): show the leaderboard screen.
    public static void showLeaderboard() {
        Log.i(TAG, "No leaderboard service configured");
    }

    // --- rate page and contact mail (no SDK needed) ---
    public static void rateus() {
        onUiThread(() -> {
            final Activity host = activity;
            if (host == null)
                return;
            final Intent market =
                new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + host.getPackageName()));
            try {
                host.startActivity(market);
            } catch (ActivityNotFoundException noStoreApp) {
                openOrLog(host, new Intent(Intent.ACTION_VIEW, Uri.parse(host.getString(R.string.store_page_url))));
            }
        });
    }

    public static void contactus() {
        onUiThread(() -> {
            final Activity host = activity;
            if (host == null)
                return;
            final Intent mail = new Intent(Intent.ACTION_SENDTO, Uri.parse("mailto:"));
            mail.putExtra(Intent.EXTRA_EMAIL, new String[] {host.getString(R.string.support_email)});
            mail.putExtra(Intent.EXTRA_SUBJECT, host.getString(R.string.contact_subject));
            openOrLog(host, mail);
        });
    }

    // --- sharing a line of text (the daily board's result) ---
    public static void shareText(String text) {
        onUiThread(() -> {
            final Activity host = activity;
            if (host == null)
                return;
            final Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("text/plain");
            send.putExtra(Intent.EXTRA_TEXT, text);
            openOrLog(host, Intent.createChooser(send, null));
        });
    }

    private static void openOrLog(Activity host, Intent intent) {
        try {
            host.startActivity(intent);
        } catch (ActivityNotFoundException nothingToOpenIt) {
            Log.w(TAG, "Nothing on this device can open " + intent.getData());
        }
    }

    // --- analytics ---
    // INTEGRATION POINT (analytics SDK): send the event; the names are English phrases ("Store Open").
    public static void logEvent(String name) {
        Log.i(TAG, "Analytics event: " + name);
    }

    // --- what the player feels and hears besides the screen ---
    public static void vibrate(int milliseconds) {
        onUiThread(() -> {
            final Activity host = activity;
            if (host == null)
                return;
            final Vibrator vibrator = (Vibrator) host.getSystemService(Context.VIBRATOR_SERVICE);
            if (vibrator == null || !vibrator.hasVibrator())
                return;
            if (Build.VERSION.SDK_INT >= 26)
                vibrator.vibrate(VibrationEffect.createOneShot(milliseconds, VibrationEffect.DEFAULT_AMPLITUDE));
            else
                vibrator.vibrate(milliseconds);
        });
    }

    // The game's canvas has no views a screen reader can read: what it should say is announced.
    public static void announce(String text) {
        onUiThread(() -> {
            final TilecrestSurfaceView view = surfaceView;
            if (view != null)
                view.announceForAccessibility(text);
        });
    }

    // --- answers, implemented by the game's native library; call only on the rendering thread ---
    static native void onFacebookLoginCallback();
    static native void onFriendInviteCallback(int count);
    static native void onFbShare(boolean success);
}
