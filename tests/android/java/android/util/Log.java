package android.util;

// Test stand-in for the platform's logger: lines go to the test's output.
public final class Log {
    private Log() {}

    public static int i(String tag, String message) {
        System.out.println(tag + ": " + message);
        return 0;
    }

    public static int w(String tag, String message) {
        System.out.println(tag + " warning: " + message);
        return 0;
    }

    public static int e(String tag, String message) {
        System.out.println(tag + " error: " + message);
        return 0;
    }
}
