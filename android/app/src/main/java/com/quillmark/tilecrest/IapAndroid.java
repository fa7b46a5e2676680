package com.quillmark.tilecrest;

import android.util.Log;

// The purchase service of the store: hint packs "com.quillmark.hints25" to "com.quillmark.hints500".
//
// At start it asks the game for the store's billing public key (onIapInit; the game answers through
// NativeBridge.initializeIAP). Every buyItem request is answered exactly once, on the rendering thread,
// with onPurchaseSuccess(itemId) or onPurchaseFailed(reason).
//
// INTEGRATION POINT (billing SDK): connect a BillingClient in start(); in purchase(), launch the billing
// flow for the item; verify each purchase's signature with the public key (java.security, RSA with
// SHA-1, the key decoded from base64), acknowledge or consume it, and only then answer
// onPurchaseSuccess with the item id; answer onPurchaseFailed for a cancel, an error or a bad
// signature. Until then every purchase fails.
public final class IapAndroid {
    private static final String TAG = "Tilecrest";

    private static String publicKey = "";

    private IapAndroid() {}

    // Called by the activity when it starts; the key exchange runs on the rendering thread.
    static void start(TilecrestSurfaceView surfaceView) {
        surfaceView.queueEvent(IapAndroid::onIapInit);
    }

    static void setPublicKey(String key) {
        publicKey = key == null ? "" : key;
        // Only whether there is a key is logged, never the key.
        if (publicKey.isEmpty())
            Log.w(TAG, "No billing public key in this build; purchases will fail");
    }

    static void purchase(String itemId) {
        final String reason = publicKey.isEmpty() ? "Billing is not configured" : "Billing is not available";
        Log.i(TAG, "Purchase of " + itemId + " failed: " + reason);
        NativeBridge.answerOnRenderingThread(() -> onPurchaseFailed(reason));
    }

    // --- implemented by the game's native library; call only on the rendering thread ---
    static native void onPurchaseSuccess(String itemId);
    static native void onPurchaseFailed(String reason);
    static native void onIapInit();
}
