package com.quillmark.tilecrest;

import android.content.Context;
import android.os.SystemClock;

import java.io.File;

// Runs the engine on the GL surface's rendering thread (TilecrestRenderThread), which is the game's main
// thread: start-up, frames, touches, the back key and every answer of the platform bridge arrive here.
//
// The native methods are the engine's entry points on Android (AndroidMain.cpp). The native side reads
// the content as plain files, from the copy AssetInstaller keeps in the app's files folder, and keeps
// the player's settings store in that folder too.
public class TilecrestRenderer {
    private final Context context;
    private long lastFrameNanos;

    public TilecrestRenderer(Context context) {
        this.context = context.getApplicationContext();
    }

    // A new GL context is current.
    public void onSurfaceCreated() {
        // Called again after the GL context was lost: the native side then makes its GL objects anew.
        // The content is copied once per installed version; later calls find it in place.
        final File assetDirectory = AssetInstaller.install(context);
        nativeSurfaceCreated(assetDirectory.getAbsolutePath(), context.getFilesDir().getAbsolutePath());
        lastFrameNanos = SystemClock.elapsedRealtimeNanos();
    }

    // A new window surface, or a new size of it, is current.
    public void onSurfaceChanged(int width, int height) {
        nativeSurfaceChanged(width, height);
    }

    // One frame, presented by the native side; false when it presented nothing.
    public boolean onDrawFrame() {
        final long now = SystemClock.elapsedRealtimeNanos();
        // The real time since the last frame; the native side caps a long stall to one ordinary step.
        final float seconds = (now - lastFrameNanos) / 1e9f;
        lastFrameNanos = now;
        return nativeDrawFrame(seconds);
    }

    static native void nativeSurfaceCreated(String assetDirectory, String dataDirectory);
    static native void nativeSurfaceChanged(int width, int height);
    static native boolean nativeDrawFrame(float seconds);
    static native void nativeTouchBegan(int id, float x, float y);
    static native void nativeTouchMoved(int id, float x, float y);
    static native void nativeTouchEnded(int id, float x, float y);
    static native void nativeTouchCancelled(int id, float x, float y);
    static native void nativeBackKey();
    static native void nativePause();
    static native void nativeResume();
}
