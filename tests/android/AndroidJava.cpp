#include "AndroidJava.h"

#include "bridge/TestJavaVm.h"

#include <gtest/gtest.h>

#include <sstream>

// The stand-ins and the renderer class load the native code with
// System.loadLibrary("tilecrest_android_test"); a library linked into the program is found through this
// symbol, and its JNI_OnLoad is the app's own, so the test starts the native side as the app does.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_tilecrest_android_test(JavaVM* vm, void* reserved) {
    // A library linked into the program must ask for JNI 1.8 or later.
    return JNI_OnLoad(vm, reserved) >= JNI_VERSION_1_6 ? JNI_VERSION_1_8 : JNI_ERR;
}

namespace tilecrest_test {

jstring AndroidJava::string(const std::string& text) {
    return TestJavaVm::env()->NewStringUTF(text.c_str());
}

std::vector<std::string> AndroidJava::takeSoundPoolCalls() {
    JNIEnv* jni = TestJavaVm::env();
    if (!jni)
        return {};
    jclass type = jni->FindClass(soundPoolClass);
    if (!type) {
        jni->ExceptionClear();
        ADD_FAILURE() << "the SoundPool stand-in is not on the class path";
        return {};
    }
    jmethodID method = jni->GetStaticMethodID(type, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(jni->CallStaticObjectMethod(type, method));
    if (jni->ExceptionCheck()) {
        jni->ExceptionDescribe();
        jni->ExceptionClear();
        ADD_FAILURE() << "SoundPool.takeCalls threw";
    }
    std::string calls;
    if (const char* characters = text ? jni->GetStringUTFChars(text, nullptr) : nullptr) {
        calls = characters;
        jni->ReleaseStringUTFChars(text, characters);
    }
    jni->DeleteLocalRef(text);
    jni->DeleteLocalRef(type);
    std::vector<std::string> lines;
    std::istringstream stream(calls);
    for (std::string line; std::getline(stream, line);) {
        // Made once per process, whichever test comes first.
        if (line.rfind("pool ", 0) != 0)
            lines.push_back(line);
    }
    return lines;
}

} // namespace tilecrest_test
