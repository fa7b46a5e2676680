#pragma once

#include <jni.h>

#include <string>

namespace engine {

// The small part of JNI the game needs to call the app's Java side: the Java VM the library runs in,
// static-method lookup, string conversion and local-reference clean-up.
//
// All calls happen on the engine's main thread. On Android that thread is a Java thread already; any
// other thread is attached on first use and detached when it ends.
class JniHelper {
public:
    // A static method found by findStaticMethod. `classRef` is a local reference the caller releases
    // (releaseLocalRef) once the call is made.
    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass classRef = nullptr;
        jmethodID methodId = nullptr;
    };

    // The VM the native library runs in (JNI_OnLoad on Android, the test's own VM on the desktop).
    // Null detaches the helper: every lookup then fails.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The calling thread's environment; null when no VM is set or the thread cannot be attached.
    static JNIEnv* env();

    // Looks up the static method `methodName` with JNI `signature` of the class at `classPath`
    // ("com/example/Foo"). False when there is no VM, or the class or the method does not exist; the
    // Java exception such a miss raises is cleared, and nothing is held.
    static bool findStaticMethod(StaticMethod& method, const char* classPath, const char* methodName,
                                 const char* signature);

    // A new Java string (local reference) holding the UTF-8 text `text`. Bytes that are not valid UTF-8
    // become U+FFFD, so the VM is never handed malformed text. Null if the VM is out of memory.
    static jstring newString(JNIEnv* env, const std::string& text);
    // The text of a Java string as UTF-8; a null reference gives "".
    static std::string toString(JNIEnv* env, jstring text);

    static void releaseLocalRef(JNIEnv* env, jobject ref);
    // Clears a Java exception left pending by a call, logging `what` with it. True if there was one.
    static bool clearException(JNIEnv* env, const char* what);
};

} // namespace engine
