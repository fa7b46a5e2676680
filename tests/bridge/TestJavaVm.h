#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace tilecrest_test {

// The one Java VM of a bridge test program (a process can start only one), started through the
// invocation API on first use with the class path the program was built with, and handed to the
// engine's JNI helper.
class TestJavaVm {
public:
    static JNIEnv* env();

    // Calls the static void method `name` with JNI `signature` of the class at `classPath`; fails the
    // test when it cannot be found or throws.
    static void callStatic(const char* classPath, const char* name, const char* signature, ...);
    // The same for a static boolean method, returning its answer (false when it fails).
    static bool callStaticBoolean(const char* classPath, const char* name, const char* signature, ...);
    // A new Java string from UTF-16 code units, made without the helper under test.
    static jstring utf16String(const std::u16string& text);
    // What a Java test double (NativeBridge's unless named) was called with since the last take, one
    // entry per call: the lines its static takeCalls() returns.
    static std::vector<std::string>
    takeJavaCalls(const char* classPath = "com/quillmark/tilecrest/NativeBridge");
};

} // namespace tilecrest_test
