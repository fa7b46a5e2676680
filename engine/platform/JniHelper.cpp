/*
 * Gives native code a JNI environment for the current thread, looks up static Java methods, and
 * converts text between UTF-8 and Java's UTF-16. setJavaVM() has to come first, since env()
 * returns null without a VM. A failed lookup or conversion clears the pending Java exception
 * before returning, because most JNI calls are not allowed while one is pending.
 */
#include "engine/platform/JniHelper.h"

#include "engine/core/Log.h"

#include <vector>

namespace engine {

namespace {

JavaVM* currentVm = nullptr;

// Detaches a thread that the helper attached, when that thread ends; a VM refuses to shut down while
// native threads are still attached.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm)
            vm->DetachCurrentThread();
    }
};
// One per thread, so its destructor runs on the thread that has to be detached.
thread_local ThreadAttachment threadAttachment;

constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes one UTF-8 sequence starting at `i`, moving `i` past it. Malformed input (bad lead or
// continuation bytes, overlong forms, surrogates, values past U+10FFFF) decodes to U+FFFD, one byte
// at a time.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    const auto byteAt = [&text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byteAt(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The least value that needs this many bytes; anything lower is an overlong form. C0 80
    // decodes to 0, below 0x80, so each of its two bytes becomes U+FFFD.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++i;
        return replacementCharacter;
    }
    if (i + length > text.size()) {
        ++i;
        return replacementCharacter;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byteAt(i + k);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so a valid character that starts at the offending byte is
            // still decoded.
            ++i;
            return replacementCharacter;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return replacementCharacter;
    }
    i += length;
    return value;
}

// Surrogates are not checked here; toString() replaces unpaired ones beforehand. 0x20AC falls in
// the three-byte range and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

bool isHighSurrogate(jchar unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(jchar unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    currentVm = vm;
}

JavaVM* JniHelper::javaVM() {
    return currentVm;
}

JNIEnv* JniHelper::env() {
    if (!currentVm)
        return nullptr;
    void* environment = nullptr;
    const jint status = currentVm->GetEnv(&environment, JNI_VERSION_1_6);
    if (status == JNI_OK)
        return static_cast<JNIEnv*>(environment);
    // Only a detached thread can be helped by attaching; other errors, such as an unsupported JNI
    // version, end here.
    if (status != JNI_EDETACHED)
        return nullptr;
    JNIEnv* attached = nullptr;
    if (currentVm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        Log::warning("JNI: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // Recorded only when the attachment was made here, so threads that the VM or other code
    // attached are never detached by this helper.
    threadAttachment.vm = currentVm;
    return attached;
}

bool JniHelper::findStaticMethod(StaticMethod& method, const char* classPath, const char* methodName,
                                 const char* signature) {
    // Reset first, so a failed lookup leaves no class or method from an earlier one.
    method = StaticMethod();
    JNIEnv* environment = env();
    if (!environment)
        return false;
    jclass classRef = environment->FindClass(classPath);
    if (!classRef) {
        environment->ExceptionClear();
        return false;
    }
    jmethodID methodId = environment->GetStaticMethodID(classRef, methodName, signature);
    if (!methodId) {
        environment->ExceptionClear();
        environment->DeleteLocalRef(classRef);
        return false;
    }
    // The class reference is local: it is valid only on this thread, and it stays held until it is
    // deleted or the native call returns to Java.
    method = {environment, classRef, methodId};
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
    // Through UTF-16 rather than NewStringUTF: the VM expects "modified" UTF-8 there, which differs
    // from real UTF-8 for NUL and characters beyond U+FFFF, and some VMs abort on malformed input.
    std::vector<jchar> units;
    // Enough for any input, as no sequence yields more units than it has bytes: four bytes give
    // two units, and a malformed byte gives one.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t value = decodeUtf8(text, i);
        if (value >= 0x10000) {
            // Splits the 20-bit offset into two halves of 10 bits. U+1F600 has offset 0xF600,
            // which gives D83D and DE00.
            const char32_t offset = value - 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(value));
        }
    }
    jstring result = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (!result)
        env->ExceptionClear();
    return result;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        env->ExceptionClear();
        return {};
    }
    std::string result;
    result.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        const jchar unit = units[i];
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired and becomes U+FFFD.
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            const char32_t high = unit - 0xD800;
            const char32_t low = units[i + 1] - 0xDC00;
            // Reverses the split in newString(): D83D and DE00 give 0x3D and 0x200, together
            // 0xF600, hence U+1F600.
            appendUtf8(result, 0x10000 + ((high << 10) | low));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(result, replacementCharacter);
        } else {
            appendUtf8(result, unit);
        }
    }
    // Needed on every path where GetStringChars() succeeded, or the VM keeps the characters pinned
    // or copied.
    env->ReleaseStringChars(text, units);
    return result;
}

void JniHelper::releaseLocalRef(JNIEnv* env, jobject ref) {
    if (env && ref)
        env->DeleteLocalRef(ref);
}

// Returns true only when an exception was pending, so callers can use it as a failure test after a
// Java call.
bool JniHelper::clearException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck())
        return false;
    jthrowable exception = env->ExceptionOccurred();
    // Cleared before the description is fetched, because the lookups and the call below need a
    // state with no pending exception. The local reference keeps the throwable available.
    env->ExceptionClear();
    std::string description = "unknown exception";
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toStringMethod =
        throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toStringMethod) {
        auto text = static_cast<jstring>(env->CallObjectMethod(exception, toStringMethod));
        // The Java toString() may throw as well; then the default description is logged.
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else
            description = toString(env, text);
        releaseLocalRef(env, text);
    } else {
        // A failed class or method lookup leaves an exception of its own.
        env->ExceptionClear();
    }
    releaseLocalRef(env, throwableClass);
    releaseLocalRef(env, exception);
    Log::warning(std::string("JNI: ") + what + " threw " + description);
    return true;
}

} // namespace engine
