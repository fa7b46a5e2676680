package com.quillmark.tilecrest;

import android.app.Activity;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.ViewGroup;
import android.view.WindowManager;
import android.widget.FrameLayout;

// The app's one activity: a full-screen GL surface in which the game's native library runs. Everything
// the game does happens on the surface's rendering thread; this class only forwards the activity's
// life cycle and the back key to it, and keeps the surface inside the screen's safe area (SafeArea).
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
        // The window reaches into a notch's side of the screen; the surface stays out of its way, on
        // the colour of the game's bars.
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            getWindow().getAttributes().layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
        }
        FrameLayout root = new FrameLayout(this);
        root.setBackgroundColor(0xff381c30);
        root.addView(surfaceView);
        root.setOnApplyWindowInsetsListener((view, insets) -> {
            int[] margins = SafeArea.margins(insets);
            FrameLayout.LayoutParams params = new FrameLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT,
                                                                           ViewGroup.LayoutParams.MATCH_PARENT);
            params.setMargins(margins[0], margins[1], margins[2], margins[3]);
            surfaceView.setLayoutParams(params);
            return insets;
        });
        setContentView(root);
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
