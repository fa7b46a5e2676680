#include "AndroidJava.h"

#include "bridge/TestJavaVm.h"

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
    std::vector<std::string> lines;
    for (const std::string& line : TestJavaVm::takeJavaCalls(soundPoolClass)) {
        // Made once per process, whichever test comes first.
        if (line.rfind("pool ", 0) != 0)
            lines.push_back(line);
    }
    return lines;
}

} // namespace tilecrest_test
