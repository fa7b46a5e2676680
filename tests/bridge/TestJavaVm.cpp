#include "TestJavaVm.h"

#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <sstream>

// The Java doubles load the native code with System.loadLibrary("tilecrest_bridge_test"). A library
// linked into the program is found through this symbol, and the VM then looks the native methods up in
// the program itself, under their JNI names: the test checks those names as the app's VM would.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_tilecrest_bridge_test(JavaVM*, void*) {
    return JNI_VERSION_1_8;
}

namespace tilecrest_test {

namespace {

JavaVM* startVm() {
    std::string classPathOption = std::string("-Djava.class.path=") + TILECREST_TEST_CLASS_PATH;
    JavaVMOption options[] = {
        {classPathOption.data(), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-Xss1m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        // Check every JNI call made by the code under test, as Android's CheckJNI does.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(std::size(options));
    arguments.options = options;
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        return nullptr;
    engine::JniHelper::setJavaVM(vm);
    return vm;
}

// Finds the static method, calls `call` on it and fails the test when it cannot be found or throws.
template <typename Call>
void callStaticMethod(const char* classPath, const char* name, const char* signature, Call call) {
    JNIEnv* jni = TestJavaVm::env();
    ASSERT_NE(jni, nullptr);
    jclass type = jni->FindClass(classPath);
    ASSERT_NE(type, nullptr) << classPath;
    jmethodID method = jni->GetStaticMethodID(type, name, signature);
    ASSERT_NE(method, nullptr) << name;
    call(jni, type, method);
    if (jni->ExceptionCheck()) {
        jni->ExceptionDescribe();
        jni->ExceptionClear();
        ADD_FAILURE() << name << " threw";
    }
    jni->DeleteLocalRef(type);
}

} // namespace

JNIEnv* TestJavaVm::env() {
    static JavaVM* vm = startVm();
    if (!vm) {
        ADD_FAILURE() << "the Java VM did not start";
        return nullptr;
    }
    void* env = nullptr;
    vm->GetEnv(&env, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(env);
}

void TestJavaVm::callStatic(const char* classPath, const char* name, const char* signature, ...) {
    va_list arguments;
    va_start(arguments, signature);
    callStaticMethod(classPath, name, signature, [&arguments](JNIEnv* jni, jclass type, jmethodID method) {
        jni->CallStaticVoidMethodV(type, method, arguments);
    });
    va_end(arguments);
}

bool TestJavaVm::callStaticBoolean(const char* classPath, const char* name, const char* signature, ...) {
    bool result = false;
    va_list arguments;
    va_start(arguments, signature);
    callStaticMethod(classPath, name, signature,
                     [&arguments, &result](JNIEnv* jni, jclass type, jmethodID method) {
                         result = jni->CallStaticBooleanMethodV(type, method, arguments) == JNI_TRUE;
                     });
    va_end(arguments);
    return result;
}

jstring TestJavaVm::utf16String(const std::u16string& text) {
    return env()->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::vector<std::string> TestJavaVm::takeJavaCalls(const char* classPath) {
    JNIEnv* jni = env();
    if (!jni)
        return {};
    jclass type = jni->FindClass(classPath);
    if (!type) {
        jni->ExceptionClear();
        ADD_FAILURE() << classPath << " is not on the class path";
        return {};
    }
    jmethodID method = jni->GetStaticMethodID(type, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(jni->CallStaticObjectMethod(type, method));
    if (jni->ExceptionCheck()) {
        jni->ExceptionDescribe();
        jni->ExceptionClear();
        ADD_FAILURE() << classPath << ".takeCalls threw";
    }
    // The helper's conversion is checked on its own by the incoming-string tests.
    std::istringstream lines(engine::JniHelper::toString(jni, text));
    jni->DeleteLocalRef(text);
    jni->DeleteLocalRef(type);
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);)
        calls.push_back(line);
    return calls;
}

} // namespace tilecrest_test
