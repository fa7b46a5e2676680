package android.media;

import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

// Test stand-in for the platform's SoundPool, with the same API as the part the app uses. It plays
// nothing: it writes each call down, and loads finish only when the test says so.
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        private int maxStreams = 1;

        public Builder setMaxStreams(int streams) {
            maxStreams = streams;
            return this;
        }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            return this;
        }

        public SoundPool build() {
            record("pool streams=" + maxStreams);
            current = new SoundPool();
            return current;
        }
    }

    private static final StringBuilder calls = new StringBuilder();
    private static SoundPool current;

    private OnLoadCompleteListener listener;
    private final List<Integer> loading = new ArrayList<>();
    private int nextSound = 1;
    private int nextStream = 100;

    public void setOnLoadCompleteListener(OnLoadCompleteListener loadListener) {
        listener = loadListener;
    }

    public int load(String path, int priority) {
        record("load " + path);
        loading.add(nextSound);
        return nextSound++;
    }

    public final int play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        record(String.format(Locale.ROOT, "play %.2f %.2f loop=%d rate=%.2f", leftVolume, rightVolume, loop, rate));
        return nextStream++;
    }

    public final void setVolume(int streamId, float leftVolume, float rightVolume) {
        record(String.format(Locale.ROOT, "volume %d %.2f %.2f", streamId, leftVolume, rightVolume));
    }

    private static synchronized void record(String call) {
        calls.append(call).append('\n');
    }

    // --- for the tests ---

    // Every call since the last take, one per line.
    public static synchronized String takeCalls() {
        final String text = calls.toString();
        calls.setLength(0);
        return text;
    }

    // Reports every load asked for so far as finished, with `status` (0 is success).
    public static void finishLoading(int status) {
        if (current == null)
            return;
        final List<Integer> done = new ArrayList<>(current.loading);
        current.loading.clear();
        for (int sound : done)
            current.listener.onLoadComplete(current, sound, status);
    }
}
