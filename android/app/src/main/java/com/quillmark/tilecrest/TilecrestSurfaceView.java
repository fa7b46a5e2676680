package com.quillmark.tilecrest;

import android.content.Context;
import android.view.MotionEvent;
import android.view.SurfaceHolder;
import android.view.SurfaceView;

// The surface the engine draws on, through a rendering thread of its own (TilecrestRenderThread) that
// makes the EGL context and leaves presenting each frame to the native side, so a frame can present
// only what changed. Touches are handed to the game on the rendering thread, in pixels of the surface,
// origin top-left.
public class TilecrestSurfaceView extends SurfaceView implements SurfaceHolder.Callback {
    private final TilecrestRenderThread renderThread;

    public TilecrestSurfaceView(Context context) {
        super(context);
        getHolder().addCallback(this);
        renderThread = new TilecrestRenderThread(new TilecrestRenderer(context));
        renderThread.start();
    }

    // Runs `event` on the rendering thread, before its next frame.
    public void queueEvent(Runnable event) {
        renderThread.queueEvent(event);
    }

    // The activity's pause and resume: no frames while paused; the GL context is kept.
    public void onPause() {
        renderThread.setPaused(true);
    }

    public void onResume() {
        renderThread.setPaused(false);
    }

    @Override
    public void surfaceCreated(SurfaceHolder holder) {
        renderThread.surfaceCreated(holder.getSurface());
    }

    @Override
    public void surfaceChanged(SurfaceHolder holder, int format, int width, int height) {
        renderThread.surfaceChanged(width, height);
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        // Returns once the rendering thread no longer draws on the surface.
        renderThread.surfaceDestroyed();
    }

    @Override
    protected void onDetachedFromWindow() {
        renderThread.quitAndWait();
        super.onDetachedFromWindow();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        switch (action) {
        case MotionEvent.ACTION_DOWN:
        case MotionEvent.ACTION_POINTER_DOWN: {
            final int index = event.getActionIndex();
            final int id = event.getPointerId(index);
            final float x = event.getX(index);
            final float y = event.getY(index);
            queueEvent(() -> TilecrestRenderer.nativeTouchBegan(id, x, y));
            return true;
        }
        case MotionEvent.ACTION_MOVE: {
            final int count = event.getPointerCount();
            for (int i = 0; i < count; ++i) {
                final int id = event.getPointerId(i);
                final float x = event.getX(i);
                final float y = event.getY(i);
                queueEvent(() -> TilecrestRenderer.nativeTouchMoved(id, x, y));
            }
            return true;
        }
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_POINTER_UP: {
            final int index = event.getActionIndex();
            final int id = event.getPointerId(index);
            final float x = event.getX(index);
            final float y = event.getY(index);
            queueEvent(() -> TilecrestRenderer.nativeTouchEnded(id, x, y));
            return true;
        }
        case MotionEvent.ACTION_CANCEL: {
            final int count = event.getPointerCount();
            for (int i = 0; i < count; ++i) {
                final int id = event.getPointerId(i);
                final float x = event.getX(i);
                final float y = event.getY(i);
                queueEvent(() -> TilecrestRenderer.nativeTouchCancelled(id, x, y));
            }
            return true;
        }
        default:
            return super.onTouchEvent(event);
        }
    }
}
