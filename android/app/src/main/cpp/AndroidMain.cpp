// The native library's entry points on Android. JNI_OnLoad remembers the Java VM for the engine's JNI
// helper, sends the log to logcat and puts the Android backend behind the game's platform bridge; the
// native methods of TilecrestRenderer hand the GL surface's life, its frames, touches, the back key and
// the activity's pause and resume to the AndroidRunner. All of them run on the rendering thread.

#include "AndroidRunner.h"
#include "BridgeAndroidBackend.h"
#include "bridge/Bridge.h"

#include "engine/core/Log.h"
#include "engine/platform/JniHelper.h"

#include <jni.h>

#include <memory>
#include <string>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

// stdout and stderr of an app go nowhere; logcat is where its lines are read.
void sendLogToLogcat() {
#if defined(__ANDROID__)
    engine::Log::setSink([](engine::LogLevel level, std::string_view text) {
        // Keeps the priority valid should a level match none of the cases.
        int priority = ANDROID_LOG_INFO;
        switch (level) {
        case engine::LogLevel::Debug:
            priority = ANDROID_LOG_DEBUG;
            break;
        case engine::LogLevel::Info:
            priority = ANDROID_LOG_INFO;
            break;
        case engine::LogLevel::Warning:
            priority = ANDROID_LOG_WARN;
            break;
        case engine::LogLevel::Error:
            priority = ANDROID_LOG_ERROR;
            break;
        }
        // The log call needs a null-terminated string, which a string_view does not promise, so
        // the text is copied first.
        __android_log_write(priority, "Tilecrest", std::string(text).c_str());
    });
#endif
}

// The shared path of the native touch methods, which differ only in the phase they pass. The
// coordinates go on as Java gave them; AndroidRunner::touch converts them from the frame to design
// space.
void touch(engine::EventDispatcher::TouchPhase phase, jint pointerId, jfloat x, jfloat y) {
    AndroidRunner::instance().touch(phase, static_cast<int>(pointerId), static_cast<float>(x),
                                    static_cast<float>(y));
}

} // namespace

extern "C" {

// The Java VM calls this when it loads the library, before the native methods below can be used.
// The log sink comes first so that lines logged by the later steps already reach logcat. The
// returned number tells the VM which JNI version the library needs.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    sendLogToLogcat();
    engine::JniHelper::setJavaVM(vm);
    Bridge::setBackend(std::make_unique<BridgeAndroidBackend>());
    return JNI_VERSION_1_6;
}

// The VM finds this function by its name, which spells out the Java package, class and method, so
// a rename must be made on both sides. The runner starts the app only if there is none yet but
// makes a renderer on each call, so the two directories matter only the first time.
JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeSurfaceCreated(
    JNIEnv* env, jclass, jstring assetDirectory, jstring dataDirectory) {
    AndroidRunner::instance().surfaceCreated(engine::JniHelper::toString(env, assetDirectory),
                                             engine::JniHelper::toString(env, dataDirectory));
}

// Also launches the game: the first call with a positive width and height, once surfaceCreated has
// made the app, runs the launch steps. A call with a zero size still renews the presenter and asks
// for a redraw, then stops there.
JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                           jint width,
                                                                                           jint height) {
    AndroidRunner::instance().surfaceChanged(static_cast<int>(width), static_cast<int>(height));
}

// True only when a frame was drawn and presented. False covers a missing renderer or presenter as
// well as a step in which nothing had to be drawn.
JNIEXPORT jboolean JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeDrawFrame(JNIEnv*, jclass,
                                                                                          jfloat seconds) {
    return AndroidRunner::instance().drawFrame(static_cast<float>(seconds)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeTouchBegan(JNIEnv*, jclass,
                                                                                       jint pointerId,
                                                                                       jfloat x, jfloat y) {
    touch(engine::EventDispatcher::TouchPhase::Began, pointerId, x, y);
}

JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeTouchMoved(JNIEnv*, jclass,
                                                                                       jint pointerId,
                                                                                       jfloat x, jfloat y) {
    touch(engine::EventDispatcher::TouchPhase::Moved, pointerId, x, y);
}

JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeTouchEnded(JNIEnv*, jclass,
                                                                                       jint pointerId,
                                                                                       jfloat x, jfloat y) {
    touch(engine::EventDispatcher::TouchPhase::Ended, pointerId, x, y);
}

// Kept apart from the ended phase because listeners treat it differently: a button whose touch is
// cancelled goes back to its normal look without acting.
JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeTouchCancelled(JNIEnv*, jclass,
                                                                                           jint pointerId,
                                                                                           jfloat x,
                                                                                           jfloat y) {
    touch(engine::EventDispatcher::TouchPhase::Cancelled, pointerId, x, y);
}

// The key goes to the event dispatcher and nothing is returned, so the Java side does not learn
// here whether anyone handled it.
JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeBackKey(JNIEnv*, jclass) {
    AndroidRunner::instance().backKey();
}

// Does nothing until the first surface has made the app, so an early pause from the activity is
// harmless to pass on.
JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativePause(JNIEnv*, jclass) {
    AndroidRunner::instance().pause();
}

// The counterpart of nativePause, likewise ignored while there is no app.
JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_TilecrestRenderer_nativeResume(JNIEnv*, jclass) {
    AndroidRunner::instance().resume();
}

} // extern "C"
