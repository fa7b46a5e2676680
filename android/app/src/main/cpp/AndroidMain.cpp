// The native library's start on Android: remember the Java VM for the engine's JNI helper and put the
// Android backend behind the game's platform bridge. The engine's GL entry points
// (TilecrestRenderer's native methods) are listed in android/README.md.

#include "Bridge.h"
#include "BridgeAndroidBackend.h"

#include "engine/platform/JniHelper.h"

#include <jni.h>

#include <memory>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    Bridge::setBackend(std::make_unique<BridgeAndroidBackend>());
    return JNI_VERSION_1_6;
}
