package com.quillmark.tilecrest;

import android.media.AudioAttributes;
import android.media.SoundPool;
import android.util.Log;

import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Set;

// Plays the game's sound effects with SoundPool, for the native library's sound backend
// (AndroidSoundBackend.cpp), which calls the static methods below by name and signature on the
// rendering thread. Sounds are files of the content copy (see AssetInstaller), named by full path.
//
// SoundPool decodes in the background: an effect asked for before its sound has loaded plays as soon
// as it has, so the first use of a sound that was not preloaded is late rather than lost. The effect
// volume scales every play, also of the effects still sounding when it changes.
final class SoundPlayer {
    private static final String TAG = "Tilecrest";
    private static final int MAX_STREAMS = 8;
    private static final int PRIORITY = 1;

    private static final class Levels {
        final float left;
        final float right;

        Levels(float left, float right) {
            this.left = left;
            this.right = right;
        }
    }

    private static final class PendingPlay {
        final Levels levels;
        final boolean loop;
        final float rate;

        PendingPlay(Levels levels, boolean loop, float rate) {
            this.levels = levels;
            this.loop = loop;
            this.rate = rate;
        }
    }

    private static SoundPool pool;
    private static float volume = 1.0f;
    // Sound ids by file, and the ids that have finished loading. A sound that cannot be decoded stays
    // known but never loads: it is reported once and then stays silent.
    private static final Map<String, Integer> sounds = new HashMap<>();
    private static final Set<Integer> loaded = new HashSet<>();
    private static final Map<Integer, PendingPlay> pending = new HashMap<>();
    // The most recent streams with the levels they were asked for, for volume changes.
    private static final Map<Integer, Levels> streams = new LinkedHashMap<Integer, Levels>() {
        @Override
        protected boolean removeEldestEntry(Map.Entry<Integer, Levels> eldest) {
            return size() > MAX_STREAMS;
        }
    };

    private SoundPlayer() {}

    static synchronized void preload(String path) {
        soundId(path);
    }

    // The stream id, or 0 when nothing plays now (not loaded yet, or the file cannot be played).
    static synchronized int play(String path, float left, float right, boolean loop, float rate) {
        final int sound = soundId(path);
        if (sound == 0)
            return 0;
        final Levels levels = new Levels(left, right);
        if (!loaded.contains(sound)) {
            pending.put(sound, new PendingPlay(levels, loop, rate));
            return 0;
        }
        return start(sound, levels, loop, rate);
    }

    static synchronized void setVolume(float newVolume) {
        volume = Math.max(0.0f, Math.min(1.0f, newVolume));
        for (Map.Entry<Integer, Levels> stream : streams.entrySet())
            pool.setVolume(stream.getKey(), stream.getValue().left * volume, stream.getValue().right * volume);
    }

    private static int start(int sound, Levels levels, boolean loop, float rate) {
        final int stream = pool.play(sound, levels.left * volume, levels.right * volume, PRIORITY, loop ? -1 : 0, rate);
        if (stream != 0)
            streams.put(stream, levels);
        return stream;
    }

    private static int soundId(String path) {
        final Integer known = sounds.get(path);
        if (known != null)
            return known;
        final int sound = pool().load(path, PRIORITY);
        if (sound == 0) {
            Log.w(TAG, "Cannot load the sound " + path);
            return 0;
        }
        sounds.put(path, sound);
        return sound;
    }

    private static SoundPool pool() {
        if (pool == null) {
            final AudioAttributes attributes = new AudioAttributes.Builder()
                                                   .setUsage(AudioAttributes.USAGE_GAME)
                                                   .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                                                   .build();
            pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
            pool.setOnLoadCompleteListener(SoundPlayer::onLoadComplete);
        }
        return pool;
    }

    // Runs on the thread SoundPool reports on (the UI thread), hence the lock.
    private static synchronized void onLoadComplete(SoundPool unused, int sound, int status) {
        final PendingPlay play = pending.remove(sound);
        if (status != 0) {
            Log.w(TAG, "A sound could not be decoded (status " + status + ")");
            return;
        }
        loaded.add(sound);
        if (play != null)
            start(sound, play.levels, play.loop, play.rate);
    }
}
