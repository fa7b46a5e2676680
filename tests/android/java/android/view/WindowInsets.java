package android.view;

// Test stand-in for Android's WindowInsets: the system bars' insets and the display cutout (null when
// the screen has none), as the app reads them.
public final class WindowInsets {
    private final int[] systemWindow;
    private final DisplayCutout cutout;

    public WindowInsets(int left, int top, int right, int bottom, DisplayCutout cutout) {
        this.systemWindow = new int[] {left, top, right, bottom};
        this.cutout = cutout;
    }

    public int getSystemWindowInsetLeft() { return systemWindow[0]; }
    public int getSystemWindowInsetTop() { return systemWindow[1]; }
    public int getSystemWindowInsetRight() { return systemWindow[2]; }
    public int getSystemWindowInsetBottom() { return systemWindow[3]; }
    public DisplayCutout getDisplayCutout() { return cutout; }
}
