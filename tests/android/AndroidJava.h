#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace tilecrest_test {

// The Java side of the Android glue tests, reached through the test program's Java VM.
class AndroidJava {
public:
    static constexpr const char* rendererClass = "com/quillmark/tilecrest/TilecrestRenderer";
    static constexpr const char* soundPoolClass = "android/media/SoundPool";

    // A new Java string (local reference) from UTF-8 text.
    static jstring string(const std::string& text);
    // What the SoundPool stand-in was asked since the last take, one entry per call.
    static std::vector<std::string> takeSoundPoolCalls();
};

} // namespace tilecrest_test
