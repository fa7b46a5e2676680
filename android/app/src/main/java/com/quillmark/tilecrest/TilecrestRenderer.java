package com.quillmark.tilecrest;

import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import android.os.SystemClock;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// Runs the engine on the GL surface's rendering thread, which is the game's main thread: start-up,
// frames, touches, the back key and every answer of the platform bridge arrive here.
//
// The native methods are the engine's entry points on Android; android/README.md lists them with what
// each must do.
public class TilecrestRenderer implements GLSurfaceView.Renderer {
    private final AssetManager assets;
    private final String dataDirectory;
    private long lastFrameNanos;

    public TilecrestRenderer(AssetManager assets, String dataDirectory) {
        this.assets = assets;
        this.dataDirectory = dataDirectory;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // Called again after the GL context was lost: the native side then reloads its textures.
        nativeSurfaceCreated(assets, dataDirectory);
        lastFrameNanos = SystemClock.elapsedRealtimeNanos();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        nativeSurfaceChanged(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        final long now = SystemClock.elapsedRealtimeNanos();
        // A long stall (the app was paused) counts as one ordinary frame, not a jump in game time.
        final float seconds = Math.min((now - lastFrameNanos) / 1e9f, 0.1f);
        lastFrameNanos = now;
        nativeDrawFrame(seconds);
    }

    static native void nativeSurfaceCreated(AssetManager assets, String dataDirectory);
    static native void nativeSurfaceChanged(int width, int height);
    static native void nativeDrawFrame(float seconds);
    static native void nativeTouchBegan(int id, float x, float y);
    static native void nativeTouchMoved(int id, float x, float y);
    static native void nativeTouchEnded(int id, float x, float y);
    static native void nativeTouchCancelled(int id, float x, float y);
    static native void nativeBackKey();
    static native void nativePause();
    static native void nativeResume();
}
