package com.quillmark.tilecrest;

import android.opengl.EGL14;
import android.opengl.EGLConfig;
import android.opengl.EGLContext;
import android.opengl.EGLDisplay;
import android.opengl.EGLSurface;
import android.util.Log;
import android.view.Surface;

import java.util.ArrayList;

// The game's rendering thread, which is its main thread: it owns the EGL context (OpenGL ES 2 with an
// 8-bit stencil buffer, which the game clips with) and the window surface of the view's Surface, runs
// the queued events and asks the renderer for frames. The native side presents each frame itself, so
// that it can name the areas that changed in the swap; a frame with nothing new presents nothing, and
// the thread then waits a frame's time, or until an event arrives, before asking again.
//
// The context is kept while the surface goes away (a pause, the app in the background) and made again
// only when EGL reports it lost; the renderer's onSurfaceCreated is called for every new context,
// onSurfaceChanged for every new surface and size.
final class TilecrestRenderThread extends Thread {
    private static final String TAG = "Tilecrest";
    // The wait after a frame that presented nothing: a frame at 60 a second.
    private static final long IDLE_FRAME_MILLISECONDS = 16;

    private final TilecrestRenderer renderer;

    // Shared with the UI thread, under this object's lock.
    private final ArrayList<Runnable> events = new ArrayList<>();
    private Surface surface;
    private boolean surfaceBad;
    private int width;
    private int height;
    private boolean sizeChanged;
    private boolean paused;
    private boolean quit;
    private EGLSurface windowSurface = EGL14.EGL_NO_SURFACE;

    // The rendering thread's own.
    private EGLDisplay display = EGL14.EGL_NO_DISPLAY;
    private EGLConfig config;
    private EGLContext context = EGL14.EGL_NO_CONTEXT;

    TilecrestRenderThread(TilecrestRenderer renderer) {
        super("TilecrestRender");
        this.renderer = renderer;
    }

    synchronized void queueEvent(Runnable event) {
        events.add(event);
        notifyAll();
    }

    synchronized void setPaused(boolean paused) {
        this.paused = paused;
        notifyAll();
    }

    synchronized void surfaceCreated(Surface surface) {
        this.surface = surface;
        // The view reports the new surface's size next; nothing is drawn before it.
        width = 0;
        height = 0;
        surfaceBad = false;
        notifyAll();
    }

    synchronized void surfaceChanged(int width, int height) {
        this.width = width;
        this.height = height;
        sizeChanged = true;
        surfaceBad = false;
        notifyAll();
    }

    // Waits until the thread has let go of the surface: after this returns the view may destroy it.
    synchronized void surfaceDestroyed() {
        surface = null;
        notifyAll();
        while (windowSurface != EGL14.EGL_NO_SURFACE && isAlive())
            waitUninterrupted(0);
    }

    void quitAndWait() {
        synchronized (this) {
            quit = true;
            notifyAll();
        }
        boolean interrupted = false;
        while (isAlive()) {
            try {
                join();
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted)
            Thread.currentThread().interrupt();
    }

    @Override
    public void run() {
        try {
            loop();
        } finally {
            synchronized (this) {
                releaseSurface();
                releaseContext();
                notifyAll();
            }
        }
    }

    private void loop() {
        while (true) {
            Runnable event = null;
            Surface newSurface = null;
            boolean resized = false;
            int frameWidth = 0;
            int frameHeight = 0;
            synchronized (this) {
                while (true) {
                    if (quit)
                        return;
                    if (!events.isEmpty()) {
                        event = events.remove(0);
                        break;
                    }
                    if (surface == null && windowSurface != EGL14.EGL_NO_SURFACE) {
                        releaseSurface();
                        notifyAll();
                    }
                    if (!paused && surface != null && !surfaceBad && width > 0 && height > 0) {
                        if (windowSurface == EGL14.EGL_NO_SURFACE)
                            newSurface = surface;
                        resized = sizeChanged || newSurface != null;
                        sizeChanged = false;
                        frameWidth = width;
                        frameHeight = height;
                        break;
                    }
                    waitUninterrupted(0);
                }
            }
            if (event != null) {
                event.run();
                continue;
            }
            if (newSurface != null && !makeCurrent(newSurface))
                continue;
            if (resized)
                renderer.onSurfaceChanged(frameWidth, frameHeight);
            if (!renderer.onDrawFrame()) {
                if (EGL14.eglGetError() == EGL14.EGL_CONTEXT_LOST) {
                    Log.w(TAG, "The GL context was lost: making it again");
                    synchronized (this) {
                        releaseSurface();
                        releaseContext();
                        notifyAll();
                    }
                    continue;
                }
                synchronized (this) {
                    if (events.isEmpty() && !quit)
                        waitUninterrupted(IDLE_FRAME_MILLISECONDS);
                }
            }
        }
    }

    // Makes the context (the first time, or after it was lost) and a window surface on `target` current;
    // false when EGL refuses, and the surface is then left until the view reports it again.
    private boolean makeCurrent(Surface target) {
        final boolean newContext = context == EGL14.EGL_NO_CONTEXT;
        if (newContext && !makeContext()) {
            markSurfaceBad();
            return false;
        }
        EGLSurface made;
        try {
            made = EGL14.eglCreateWindowSurface(display, config, target, new int[] {EGL14.EGL_NONE}, 0);
        } catch (IllegalArgumentException e) {
            // The view's Surface was already released.
            made = EGL14.EGL_NO_SURFACE;
        }
        if (made == null || made == EGL14.EGL_NO_SURFACE) {
            Log.e(TAG, "eglCreateWindowSurface failed: 0x" + Integer.toHexString(EGL14.eglGetError()));
            markSurfaceBad();
            return false;
        }
        synchronized (this) {
            windowSurface = made;
        }
        if (!EGL14.eglMakeCurrent(display, made, made, context)) {
            Log.e(TAG, "eglMakeCurrent failed: 0x" + Integer.toHexString(EGL14.eglGetError()));
            synchronized (this) {
                releaseSurface();
                notifyAll();
            }
            markSurfaceBad();
            return false;
        }
        if (newContext)
            renderer.onSurfaceCreated();
        return true;
    }

    private boolean makeContext() {
        if (display == EGL14.EGL_NO_DISPLAY) {
            display = EGL14.eglGetDisplay(EGL14.EGL_DEFAULT_DISPLAY);
            final int[] version = new int[2];
            if (display == EGL14.EGL_NO_DISPLAY || !EGL14.eglInitialize(display, version, 0, version, 1)) {
                Log.e(TAG, "No EGL display: 0x" + Integer.toHexString(EGL14.eglGetError()));
                display = EGL14.EGL_NO_DISPLAY;
                return false;
            }
        }
        config = chooseConfig();
        if (config == null) {
            Log.e(TAG, "No EGL configuration with RGBA 8888, depth 24 and stencil 8");
            return false;
        }
        final int[] attributes = {EGL14.EGL_CONTEXT_CLIENT_VERSION, 2, EGL14.EGL_NONE};
        context = EGL14.eglCreateContext(display, config, EGL14.EGL_NO_CONTEXT, attributes, 0);
        if (context == null || context == EGL14.EGL_NO_CONTEXT) {
            Log.e(TAG, "eglCreateContext failed: 0x" + Integer.toHexString(EGL14.eglGetError()));
            context = EGL14.EGL_NO_CONTEXT;
            return false;
        }
        return true;
    }

    // The first window configuration of exactly 8 bits a colour channel (EGL sorts deeper colour
    // first), with at least 24 depth and 8 stencil bits.
    private EGLConfig chooseConfig() {
        final int[] wanted = {EGL14.EGL_RED_SIZE, 8, EGL14.EGL_GREEN_SIZE, 8, EGL14.EGL_BLUE_SIZE, 8,
                              EGL14.EGL_ALPHA_SIZE, 8, EGL14.EGL_DEPTH_SIZE, 24, EGL14.EGL_STENCIL_SIZE, 8,
                              EGL14.EGL_RENDERABLE_TYPE, EGL14.EGL_OPENGL_ES2_BIT,
                              EGL14.EGL_SURFACE_TYPE, EGL14.EGL_WINDOW_BIT, EGL14.EGL_NONE};
        final EGLConfig[] configs = new EGLConfig[32];
        final int[] count = new int[1];
        if (!EGL14.eglChooseConfig(display, wanted, 0, configs, 0, configs.length, count, 0) || count[0] == 0)
            return null;
        for (int i = 0; i < count[0]; ++i) {
            if (channel(configs[i], EGL14.EGL_RED_SIZE) == 8 && channel(configs[i], EGL14.EGL_GREEN_SIZE) == 8
                && channel(configs[i], EGL14.EGL_BLUE_SIZE) == 8 && channel(configs[i], EGL14.EGL_ALPHA_SIZE) == 8)
                return configs[i];
        }
        return configs[0];
    }

    private int channel(EGLConfig candidate, int attribute) {
        final int[] value = new int[1];
        return EGL14.eglGetConfigAttrib(display, candidate, attribute, value, 0) ? value[0] : 0;
    }

    private synchronized void markSurfaceBad() {
        surfaceBad = true;
    }

    // Under the lock: the window surface is no longer current or drawn on.
    private void releaseSurface() {
        if (windowSurface == EGL14.EGL_NO_SURFACE)
            return;
        EGL14.eglMakeCurrent(display, EGL14.EGL_NO_SURFACE, EGL14.EGL_NO_SURFACE, context);
        EGL14.eglDestroySurface(display, windowSurface);
        windowSurface = EGL14.EGL_NO_SURFACE;
    }

    private void releaseContext() {
        if (context != EGL14.EGL_NO_CONTEXT) {
            EGL14.eglMakeCurrent(display, EGL14.EGL_NO_SURFACE, EGL14.EGL_NO_SURFACE, EGL14.EGL_NO_CONTEXT);
            EGL14.eglDestroyContext(display, context);
            context = EGL14.EGL_NO_CONTEXT;
        }
    }

    // Object.wait without giving up on an interrupt: the thread's flag is set again afterwards.
    private void waitUninterrupted(long milliseconds) {
        try {
            wait(milliseconds);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
