package com.quillmark.tilecrest;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

// Keeps a copy of the game's content (the package's assets) as plain files in the app's files folder,
// so that the native library reads pictures, fonts, sounds, levels and word lists with ordinary file
// calls, as it does on the desktop.
//
// The copy is made on the first start and again whenever the installed package changes (an update or
// a reinstall). It is built in a folder of its own and put in place by a rename once every file is
// written and synced, so a start that is cut short copies again next time instead of leaving a torn
// copy behind.
final class AssetInstaller {
    private static final String TAG = "Tilecrest";

    // The game's content folders (the repository's assets/ folder). The package's asset list also names
    // folders of the system's, which are not the game's to copy.
    private static final String[] CONTENT_FOLDERS = {"config", "dic", "fonts", "json", "res", "sound"};
    private static final String FOLDER = "assets";
    private static final String STAMP_FILE = ".installed";

    private AssetInstaller() {}

    // The folder holding the content, copied first if the installed package is newer than the copy.
    static File install(Context context) {
        final File target = new File(context.getFilesDir(), FOLDER);
        final String stamp = packageStamp(context);
        if (stamp.equals(readStamp(target)))
            return target;
        final File fresh = new File(context.getFilesDir(), FOLDER + ".new");
        try {
            deleteTree(fresh);
            for (String folder : CONTENT_FOLDERS)
                copyTree(context.getAssets(), folder, fresh);
            // Written last: a copy without its stamp is an unfinished one.
            writeFile(new File(fresh, STAMP_FILE), stamp.getBytes(StandardCharsets.UTF_8));
            deleteTree(target);
            if (!fresh.renameTo(target))
                throw new IOException("cannot rename " + fresh + " to " + target);
            Log.i(TAG, "Game content copied for package " + stamp);
        } catch (IOException failure) {
            Log.e(TAG, "Cannot copy the game's content: " + failure);
        }
        return target;
    }

    // Changes with every install of the package, also a reinstall of the same version.
    private static String packageStamp(Context context) {
        try {
            final PackageInfo info = context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
            return info.versionName + " " + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException notInstalled) {
            return "unknown";
        }
    }

    private static String readStamp(File folder) {
        final File file = new File(folder, STAMP_FILE);
        final byte[] bytes = new byte[(int) Math.min(file.length(), 256)];
        try (InputStream in = new FileInputStream(file)) {
            int read = 0;
            while (read < bytes.length) {
                final int count = in.read(bytes, read, bytes.length - read);
                if (count < 0)
                    break;
                read += count;
            }
            return new String(bytes, 0, read, StandardCharsets.UTF_8);
        } catch (IOException missing) {
            return "";
        }
    }

    // Copies the asset `path` (a folder or a file) to the same path under `root`.
    private static void copyTree(AssetManager assets, String path, File root) throws IOException {
        final String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            // Packaging drops empty folders, so a name without children is a file.
            try (InputStream in = assets.open(path)) {
                writeFile(new File(root, path), in);
            }
            return;
        }
        for (String child : children)
            copyTree(assets, path + "/" + child, root);
    }

    private static void writeFile(File file, byte[] bytes) throws IOException {
        prepareFolder(file);
        try (FileOutputStream out = new FileOutputStream(file)) {
            out.write(bytes);
            out.getFD().sync();
        }
    }

    private static void writeFile(File file, InputStream in) throws IOException {
        prepareFolder(file);
        try (FileOutputStream out = new FileOutputStream(file)) {
            copy(in, out);
            out.getFD().sync();
        }
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        final byte[] buffer = new byte[64 * 1024];
        for (int count; (count = in.read(buffer)) > 0;)
            out.write(buffer, 0, count);
    }

    private static void prepareFolder(File file) throws IOException {
        final File folder = file.getParentFile();
        if (folder != null && !folder.isDirectory() && !folder.mkdirs())
            throw new IOException("cannot make the folder " + folder);
    }

    private static void deleteTree(File file) throws IOException {
        final File[] children = file.listFiles();
        if (children != null) {
            for (File child : children)
                deleteTree(child);
        }
        if (file.exists() && !file.delete())
            throw new IOException("cannot delete " + file);
    }
}
