package com.quillmark.tilecrest;

// Test double of the app's purchase class: same package, native method names and signatures. start()
// does what the real class does when its purchase service starts: ask the game for the billing key.
public final class IapAndroid {
    static {
        System.loadLibrary("tilecrest_bridge_test");
    }

    private IapAndroid() {}

    public static void start() {
        onIapInit();
    }

    public static native void onPurchaseSuccess(String itemId);
    public static native void onPurchaseFailed(String reason);
    public static native void onIapInit();
}
