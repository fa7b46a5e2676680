package com.quillmark.tilecrest;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

// The GL surface the engine draws on: OpenGL ES 2 with an 8-bit stencil buffer (the game clips with
// it). Touches are handed to the game on the rendering thread, in pixels of the surface, origin top-left.
public class TilecrestSurfaceView extends GLSurfaceView {
    public TilecrestSurfaceView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        // Keeps textures across a pause where the device allows it; otherwise onSurfaceCreated reloads.
        setPreserveEGLContextOnPause(true);
        setRenderer(new TilecrestRenderer(context));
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
