# The app's native sources in this folder: its entry points, runner, sound backend and the Android
# backend of the platform bridge. Read by the app's CMakeLists.txt and by the desktop tests of the glue
# (tests/android/), so both build the same files.
set(ANDROID_NATIVE_SOURCES
    AndroidMain.cpp AndroidRunner.cpp AndroidSoundBackend.cpp BridgeAndroid.cpp BridgeAndroidBackend.cpp)
