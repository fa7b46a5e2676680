package com.quillmark.tilecrest;

import android.app.Activity;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.WindowManager;

// The app's one activity: a full-screen GL surface in which the game's native library runs. Everything
// the game does happens on the surface's rendering thread; this class only forwards the activity's
// life cycle and the back key to it.
public class TilecrestActivity extends Activity {
    static {
        System.loadLibrary("tilecrest");
    }

    private TilecrestSurfaceView surfaceView;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        surfaceView = new TilecrestSurfaceView(this);
        setContentView(surfaceView);
        NativeBridge.attach(this, surfaceView);
        IapAndroid.start(surfaceView);
    }

    @Override
    protected void onPause() {
        surfaceView.queueEvent(TilecrestRenderer::nativePause);
        surfaceView.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        surfaceView.onResume();
        surfaceView.queueEvent(TilecrestRenderer::nativeResume);
    }

    @Override
    protected void onDestroy() {
        NativeBridge.detach(this);
        super.onDestroy();
    }

    // The back key belongs to the game: each screen decides what it means.
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            if (event.getRepeatCount() == 0)
                surfaceView.queueEvent(TilecrestRenderer::nativeBackKey);
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }
}
